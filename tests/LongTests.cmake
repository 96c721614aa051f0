# The tests that take longest (seconds on a loaded machine). CTest starts tests in order of
# cost, and a clean build has no timings of earlier runs: without these, a long test may start
# last and leave every other processor idle until it ends. Read by CTest after the discovered
# tests; once a test has run, the timings CTest keeps take over.
set(long_tests
  "^RichDocumentReaderTest\\.DocumentsMadeByOtherTools" 30
  "^Epub\\.Epubcheck" 27
  "^StoreCrash\\." 25
  "^Store/StoreCrashOperation\\." 20
  "^Store/StoreCrashMerge\\." 25
  "^(ExportFromProgram|WordCopy|DocxFixture)\\." 17
  "^DocxReviewFiles\\.LibreOffice" 12
  "^Languages/LayoutRoomTest\\." 10
  "^wordpress-peer-start$" 10
  "^RunningProgramTest\\." 8
  "^(ImportLimitsTest|FolderWatcherTest|TextPassesReference|HighlightPropertyTest)\\." 7
  "^AssistantPanelTest\\.ATenMegabyteAnswer" 7)
# The store's suite runs a second time as on a FUSE disk, under the prefix "OnFuse:".
foreach(test IN LISTS vellora_tests_TESTS vellora_fuse_tests ITEMS wordpress-peer-start)
  string(REGEX REPLACE "^OnFuse:" "" name "${test}")
  set(pairs ${long_tests})
  while(pairs)
    list(POP_FRONT pairs pattern cost)
    if(name MATCHES "${pattern}")
      set_tests_properties(${test} PROPERTIES COST ${cost})
      break()
    endif()
  endwhile()
endforeach()

# Another process rewrites the library's metadata every few milliseconds while the store writes
# its own: on a machine full of other tests the other process's own window between its check and
# its rename widens until it overwrites the store's writes. It runs alone.
foreach(test IN LISTS vellora_tests_TESTS vellora_fuse_tests)
  if(test MATCHES "^(OnFuse:)?LibraryStoreMeta\\.AnotherProgramWritingAllTheTime")
    set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()
