#pragma once
// The running program: the program-wide variables, the diary of the series played, and the
// six windows, each of which exists at most once and is reached by its name.

#include <cstddef>
#include <functional>
#include <string>

#include "diaryfile.h"
#include "forms/formref.h"
#include "mod.h"

class MainWindow;
class SetupDialog;
class ChampionsWindow;
class AboutWindow;
class HelpWindow;
class DiaryWindow;

struct ProgramOptions {
    // Where the champions table lives; empty means the process's current directory.
    std::function<std::string()> currentDirectory;
    // The date and time written with each series of the diary; empty means the system's
    // clock in local time.
    champions::Diary::Clock clock = {};
    // How much of the diary its window reads in each tick of its timer, at most.
    std::size_t diaryReadStep = std::size_t{4} << 20;
};

class Program {
public:
    explicit Program(ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Makes and loads the main window and shows it, centred on the screen.
    void start();

    game::Mod mod;
    const ProgramOptions options;
    // Every series that ends goes into it; the diary window reads it.
    champions::Diary diary;

    // Declared in the order of their making: the main window outlives the others.
    forms::FormRef<MainWindow> frmMain;
    forms::FormRef<SetupDialog> frmSetup;
    forms::FormRef<ChampionsWindow> frmChamp;
    forms::FormRef<AboutWindow> frmAbout;
    forms::FormRef<HelpWindow> frmHelp;
    forms::FormRef<DiaryWindow> frmDiary;
};
