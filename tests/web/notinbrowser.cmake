# Read by ctest in the browser build once the test programs have listed their cases: the cases
# of a POSIX system's files and processes that a browser has none of are shown as not run.
# Under node these programs reach the machine's own files, where such a case can neither be
# set up as it is meant nor be of use for the browser.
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
