#include "program.h"

#include "aboutwindow.h"
#include "championswindow.h"
#include "mainwindow.h"
#include "setupdialog.h"

Program::Program(ProgramOptions options)
    : options(std::move(options)),
      frmMain([this] { return std::make_unique<MainWindow>(*this); }),
      frmSetup([this] { return std::make_unique<SetupDialog>(*this); }),
      frmChamp([this] { return std::make_unique<ChampionsWindow>(*this); }),
      frmAbout([this] { return std::make_unique<AboutWindow>(*this); }) {}

Program::~Program() {
    unloadSecondaryWindows();
    frmMain.unload();
}

void Program::start() {
    frmMain().showCentred();
}

void Program::unloadSecondaryWindows() {
    frmAbout.unload();
    frmChamp.unload();
    frmSetup.unload();
}
