# Read by ctest in the browser build once the test programs have listed their cases: the cases
# of a POSIX system's files and processes that a browser has none of are shown as not run.
# Under node these programs reach the machine's own files, where such a case can neither be
# set up as it is meant nor be of use for the browser.
# The windows' cases that a page cannot run (tests/ui/web.cmake), each with its reason, as
# pairs (no semicolons in a reason) of a case (GoogleTest's * and ? may stand in a name) and the reason: they are left out
# of the page's run and told as skipped, with the reason, by tests/web/windowcase.mjs.
set(windows_not_in_browser
    "SoakTest.*"
    "the long game checks the process's resident memory, which a page cannot read, and its 100,000 guesses would take the page a quarter of an hour"
    "MainWindowTest.ResizingMovesNoControlAndKeepsTheMouseRegion"
    "a window in a page has no frame for the player to drag, the page's own size is the browser window's")
# The cases that need the page's own faces (fonts.css and fonts/, cmake/WebFonts.cmake): left
# out the same way in a build whose page carries none, where a text shows in whichever face
# the browser has and the layouts' widths, measured in the faces, do not hold.
set(windows_needing_the_faces
    "Font.ShownInItsSizeWithTheClassicFaceOrAMetricCompatibleOne"
    "MainWindowTest.LayoutKeepsTheSquareTheWordsAndTheCountersApart")
set(windows_without_the_faces_reason
    "this build's page carries no faces of its own (cmake/WebFonts.cmake), so its texts show in whichever face the browser has")
# Read at configure time for the lists above alone.
if(tsvetogad_reading_lists)
  return()
endif()

set(not_in_browser
    # fifos, sockets and devices
    PosixNonRegularFileTest.AFifoASocketAndADirectoryAreRefusedAndKept
    PosixNonRegularFileTest.DevicesAreRefusedAndStayDevices
    DiaryFileTest.AFifoIsRefusedWithoutWaiting
    # other processes, alive or gone, whose ids name the temporaries they left
    StaleTemporaries.LeftoversOfGoneWritersGoWhateverProcessIdTheyCarry
    StaleTemporaries.ARunningWritesNewFileIsNeverClaimed
    DiaryFileTest.CopiesStartingADiaryAtOnceWriteOneHeaderAndEveryLine
    # a folder that the file system's permissions keep from being written
    DiaryFileTest.AReadOnlyFolderKeepsTheGameGoingAndTheReason)
foreach(test IN LISTS not_in_browser)
  set_tests_properties(${test} PROPERTIES DISABLED ON)
endforeach()
