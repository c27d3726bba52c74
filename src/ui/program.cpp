/*
 * Sets up the state the windows share and the factories that make each window, and takes the
 * windows down in the reverse order of their declaration.
 */
#include "program.h"

#include "aboutwindow.h"
#include "championswindow.h"
#include "diarywindow.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "setupdialog.h"

// The parameter has been moved from by the time the diary is made, hence this->options, which is
// declared, and so initialised, before the diary. An empty currentDirectory selects the default
// DiaryFile.
Program::Program(ProgramOptions options)
    : options(std::move(options)),
      diary(this->options.currentDirectory ? champions::DiaryFile(this->options.currentDirectory)
                                           : champions::DiaryFile(),
            this->options.clock),
      frmMain([this] { return std::make_unique<MainWindow>(*this); }),
      frmSetup([this] { return std::make_unique<SetupDialog>(*this); }),
      frmChamp([this] { return std::make_unique<ChampionsWindow>(*this); }),
      frmAbout([] { return std::make_unique<AboutWindow>(); }),
      frmHelp([this] { return std::make_unique<HelpWindow>(*this); }),
      frmDiary([this] { return std::make_unique<DiaryWindow>(*this); }) {}

// Unloading the main window has closed the others already; what is left goes, the main
// window last.
Program::~Program() {
    frmDiary.unload();
    frmHelp.unload();
    frmAbout.unload();
    frmChamp.unload();
    frmSetup.unload();
    frmMain.unload();
}

void Program::start() {
    frmMain().show();
}
