# The Windows suites' own pieces, run under wine (scripts/test-windows.sh).

# The platform services against the system's own: registry, profile files, folders, the named
# mutex (held by a second process: platform_probe), wide file names, the password library (two
# stand-ins named MPR.DLL, with and without its entry, each in a folder of its own).
# (wine loads its own mpr.dll for a file of that name wherever it lies, unless told otherwise
# for this program as scripts/test-windows.sh does: Windows loads the file the path names.)
orvane_test_folder(platform/win32 orvane_platform orvane_core)
add_executable(platform_probe platform/win32/fixtures/platform_probe.cpp)
target_link_libraries(platform_probe PRIVATE orvane_platform)
set_target_properties(platform_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(test_platform_win32 platform_probe)
foreach(variant with_entry without_entry)
  add_library(platform_mpr_${variant} SHARED platform/fixtures/password_library.cpp)
  set_target_properties(platform_mpr_${variant} PROPERTIES PREFIX "" OUTPUT_NAME MPR SUFFIX ".DLL"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/platform_mpr_${variant}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/platform_mpr_${variant})
  add_dependencies(test_platform_win32 platform_mpr_${variant})
endforeach()
target_compile_definitions(platform_mpr_with_entry PRIVATE WITH_ENTRY)
target_compile_definitions(test_platform_win32 PRIVATE
  ORVANE_TEST_MPR_DIR="${CMAKE_CURRENT_BINARY_DIR}/"
  ORVANE_PLATFORM_PROBE="${CMAKE_CURRENT_BINARY_DIR}/platform_probe.exe")

# The installation hand-off starts the display control panel's entry through rundll32; wine
# has no desk.cpl, so rundll32 finds this stand-in in the current folder, which records the
# command line it was given.
add_library(handoff_desk_cpl SHARED core/win32/fixtures/desk_cpl.cpp)
set_target_properties(handoff_desk_cpl PROPERTIES PREFIX "" OUTPUT_NAME desk SUFFIX ".cpl"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/handoff_desk_cpl)
add_dependencies(test_core handoff_desk_cpl)
target_compile_definitions(test_core PRIVATE
  ORVANE_TEST_DESK_CPL_DIR="${CMAKE_CURRENT_BINARY_DIR}/handoff_desk_cpl/")

# The feed download against the local feed server (tests/news/fixtures/feed_server.py), which
# runs on the build machine for the whole run: started before the tests that need it, stopped
# after them, its port in a file that the Windows program reads.
set(feed_server_state ${CMAKE_CURRENT_BINARY_DIR}/feed_server)
add_test(NAME FeedServer.Start COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/news/fixtures/feed_server_fixture.sh
  start ${feed_server_state} ${CMAKE_CURRENT_SOURCE_DIR}/news/fixtures/feeds)
add_test(NAME FeedServer.Stop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/news/fixtures/feed_server_fixture.sh
  stop ${feed_server_state})
set_tests_properties(FeedServer.Start PROPERTIES FIXTURES_SETUP feed_server LABELS news_logic)
set_tests_properties(FeedServer.Stop PROPERTIES FIXTURES_CLEANUP feed_server LABELS news_logic)
target_compile_definitions(test_news_logic PRIVATE ORVANE_FEED_SERVER_PORT_FILE="${feed_server_state}/port")
# The download tests find a closed port through the system's sockets.
target_link_libraries(test_news_logic PRIVATE ws2_32)

# orvane-inspect.exe under wine and orvane-inspect of the Linux build agree on a table of saver
# files (plain, zipped, overrides in the registry, malformed), made by the Linux orvane-pack with
# this build's runtime. scripts/test-windows.sh builds the two Linux tools first.
set(ORVANE_LINUX_TOOLS_DIR ${CMAKE_SOURCE_DIR}/build/bin CACHE PATH
  "Where the Linux build's orvane-inspect and orvane-pack are")
add_test(NAME Inspect.AgreesWithLinux COMMAND python3
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows/inspect_same_on_both_systems.py ${ORVANE_LINUX_TOOLS_DIR} ${CMAKE_BINARY_DIR}/bin)
# Its runs take the saver's one-instance mutex, which the dialog tests' savers hold too.
set_tests_properties(Inspect.AgreesWithLinux PROPERTIES TIMEOUT 300 LABELS tools RESOURCE_LOCK saver_instance)

# The music's decisions, as here; the decoder library file they read is mpegdll.dll.
orvane_test_folder(music_decisions orvane_music_decisions)
add_dependencies(test_music_decisions mpegdll)
target_compile_definitions(test_music_decisions PRIVATE ORVANE_DECODER_MODULE_FILE="$<TARGET_FILE:mpegdll>")

# The MP3 decoder module (its exports, and an MP3 that the fixture makes here with sox and
# lame, decoded through them), and the music heard: the front end with its Windows players,
# playing into the null sink of a sound server that runs here for the whole run
# (music/win32/fixtures/sound_sink.sh), which also keeps a recording of it and a web server for
# the tracks. The tests that play take turns at the one sink. wine's sound output keeps only
# some tens of milliseconds queued at the server, which a busy machine lets run dry (parts of a
# track go missing); the server is asked to keep 0.3 s of it queued.
orvane_test_folder(music/win32 orvane_music PkgConfig::LIBZIP PROPERTIES FIXTURES_REQUIRED music_win32
  RESOURCE_LOCK music_sink ENVIRONMENT "PULSE_SERVER=unix:${CMAKE_CURRENT_BINARY_DIR}/music_sink/run/native"
  ENVIRONMENT_MODIFICATION PULSE_LATENCY_MSEC=set:300)
target_include_directories(test_music_win32 PRIVATE ${CMAKE_SOURCE_DIR}/src)
# The MPEG player loads mpegdll.dll by its bare name: the system finds it beside the program,
# in bin/ as beside the runtime.
set(mp3_tone ${CMAKE_CURRENT_BINARY_DIR}/mp3_tone)
add_test(NAME Mp3Tone.Make COMMAND bash -c "mkdir -p '${mp3_tone}' && sox -n -r 44100 -c 2 -b 16 '${mp3_tone}/tone.wav' synth 1.5 sine 440 && lame --quiet -b 128 '${mp3_tone}/tone.wav' '${mp3_tone}/tone.mp3'")
set_tests_properties(Mp3Tone.Make PROPERTIES FIXTURES_SETUP music_win32 LABELS music_win32)
set(music_sink ${CMAKE_CURRENT_BINARY_DIR}/music_sink)
add_test(NAME MusicSink.Start COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/music/win32/fixtures/sound_sink.sh
  start ${music_sink})
add_test(NAME MusicSink.Stop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/music/win32/fixtures/sound_sink.sh
  stop ${music_sink})
set_tests_properties(MusicSink.Start PROPERTIES FIXTURES_SETUP music_win32 LABELS music_win32)
set_tests_properties(MusicSink.Stop PROPERTIES FIXTURES_CLEANUP music_win32 LABELS music_win32)
target_compile_definitions(test_music_win32 PRIVATE ORVANE_TEST_MP3="${mp3_tone}/tone.mp3"
  ORVANE_MUSIC_SINK_DIR="${music_sink}/")

# The settings dialog: packaged savers (made by orvane-pack.exe) started with /c, their windows
# on a private X server that the display fixture starts for the run. The one-instance mutex of
# the saver is one for the whole prefix, so these run one at a time, and not beside the
# agreement test of orvane-inspect.exe, which takes it too. The shell's web and mail
# programs are a script that notes the addresses it is given.
set(dialog_display_state ${CMAKE_CURRENT_BINARY_DIR}/dialog_display)
# The program runs with DISPLAY set to that server (the emulator is taken when a program's
# tests are listed).
set(windows_emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_SOURCE_DIR}/settingsui/win32/fixtures/with_display.sh
  ${dialog_display_state})
orvane_test_folder(settingsui/win32 orvane_platform orvane_test_pictures PROPERTIES FIXTURES_REQUIRED dialog_display
  RESOURCE_LOCK saver_instance)
set(CMAKE_CROSSCOMPILING_EMULATOR ${windows_emulator})
target_include_directories(test_settingsui_win32 PRIVATE ${CMAKE_SOURCE_DIR}/src)
add_dependencies(test_settingsui_win32 orvanesaver orvane-pack)
add_test(NAME DialogDisplay.Start COMMAND bash
  ${CMAKE_CURRENT_SOURCE_DIR}/settingsui/win32/fixtures/display_fixture.sh start ${dialog_display_state})
add_test(NAME DialogDisplay.Stop COMMAND bash
  ${CMAKE_CURRENT_SOURCE_DIR}/settingsui/win32/fixtures/display_fixture.sh stop ${dialog_display_state})
set_tests_properties(DialogDisplay.Start PROPERTIES FIXTURES_SETUP dialog_display LABELS settingsui_win32)
set_tests_properties(DialogDisplay.Stop PROPERTIES FIXTURES_CLEANUP dialog_display LABELS settingsui_win32)
target_compile_definitions(test_settingsui_win32 PRIVATE
  ORVANE_OPENED_ADDRESSES_FILE="${dialog_display_state}/opened"
  ORVANE_ADDRESS_RECORDER="${CMAKE_CURRENT_SOURCE_DIR}/settingsui/win32/fixtures/record_address.sh"
  ORVANE_TEST_MAKER_HOMEPAGE="${ORVANE_MAKER_HOMEPAGE}")

# The show's windows under wine on a private X screen: a packaged saver's pictures on screen,
# its captions, its exit rules and show keys, read back as pixels and driven by X input. The
# fixture starts the screen with a wine prefix of its own, whose desktop lives on that screen
# (wine takes its monitors from the display its desktop started on); the cases share the one
# screen, so they take turns.
set(show_screen_state ${CMAKE_CURRENT_BINARY_DIR}/show_screen)
add_test(NAME ShowScreen.Start COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/show/win32/fixtures/x_screen_fixture.sh
  start ${show_screen_state})
add_test(NAME ShowScreen.Stop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/show/win32/fixtures/x_screen_fixture.sh
  stop ${show_screen_state})
set_tests_properties(ShowScreen.Start PROPERTIES FIXTURES_SETUP show_screen LABELS show_win32 TIMEOUT 300)
set_tests_properties(ShowScreen.Stop PROPERTIES FIXTURES_CLEANUP show_screen LABELS show_win32)
# The preview's host: a window of a test program, with the preview in that program or in a
# saver process of its own.
add_executable(preview_host WIN32 show/win32/fixtures/preview_host.cpp)
target_link_libraries(preview_host PRIVATE orvane_show_win32 orvane_core)
target_link_options(preview_host PRIVATE -municode)
set_target_properties(preview_host PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
foreach(case red_then_green exit_rules pause_and_next captions preview)
  add_test(NAME ShowWindow.${case} COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/show/win32/show_window_test.py
    ${show_screen_state} ${CMAKE_BINARY_DIR}/bin ${case} ${CMAKE_CURRENT_BINARY_DIR}/preview_host.exe)
  set_tests_properties(ShowWindow.${case} PROPERTIES FIXTURES_REQUIRED show_screen RESOURCE_LOCK show_screen
    LABELS show_win32 TIMEOUT 600)
endforeach()
# The show's music: a packaged saver's tracks heard in order from the music tests' sound sink
# while the show runs, and no more once a key has ended it.
add_test(NAME ShowWindow.music COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/show/win32/show_window_test.py
  ${show_screen_state} ${CMAKE_BINARY_DIR}/bin music)
set_tests_properties(ShowWindow.music PROPERTIES FIXTURES_REQUIRED "show_screen;music_win32"
  RESOURCE_LOCK "show_screen;music_sink" LABELS show_win32 TIMEOUT 600
  ENVIRONMENT "MUSIC_SINK_DIR=${music_sink}/;PULSE_SERVER=unix:${music_sink}/run/native")
# The show's news: a feed from the local feed server in the ticker over the show, the news keys,
# and a server that never answers.
foreach(case news news_pages news_dark)
  add_test(NAME ShowWindow.${case} COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/show/win32/show_window_test.py
    ${show_screen_state} ${CMAKE_BINARY_DIR}/bin ${case})
  set_tests_properties(ShowWindow.${case} PROPERTIES FIXTURES_REQUIRED "show_screen;feed_server"
    RESOURCE_LOCK show_screen LABELS show_win32 TIMEOUT 600 ENVIRONMENT "FEED_SERVER_PORT_FILE=${feed_server_state}/port")
endforeach()
