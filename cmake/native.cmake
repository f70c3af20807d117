# Native (Linux) build: the logic's unit tests, fuzz targets and benchmarks.

if(MURKWELL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    foreach(library ${MURKWELL_LIBRARIES})
        target_compile_options(${library} PUBLIC ${sanitizers})
        target_link_options(${library} PUBLIC ${sanitizers})
    endforeach()
endif()

if(MURKWELL_TESTS)
    # The simulation of the commands: its world, its runs and its sweep.
    add_library(command_simulation STATIC
        tests/sim/sim_world.cpp
        tests/sim/command_simulation.cpp
    )
    target_link_libraries(command_simulation PUBLIC murkwell_logic)
    add_executable(command_sim tests/sim/command_sim_main.cpp)
    target_link_libraries(command_sim PRIVATE command_simulation)

    add_executable(unit_tests
        tests/unit/platform/case_fold_test.cpp
        tests/unit/platform/enumeration_test.cpp
        tests/unit/platform/held_back_prompter_test.cpp
        tests/unit/platform/placement_test.cpp
        tests/unit/platform/runtime_error_numbers_test.cpp
        tests/unit/present/banner_rules_test.cpp
        tests/unit/present/readable_colour_test.cpp
        tests/unit/present/help_placement_test.cpp
        tests/unit/present/browser_layout_test.cpp
        tests/unit/present/button_face_test.cpp
        tests/unit/present/product_info_test.cpp
        tests/unit/present/skin_frame_layout_test.cpp
        tests/unit/present/skin_rules_test.cpp
        tests/unit/present/menu_access_keys_test.cpp
        tests/unit/protect/app_hider_test.cpp
        tests/unit/protect/hotkeys_test.cpp
        tests/unit/protect/machine_store_test.cpp
        tests/unit/protect/password_store_test.cpp
        tests/unit/protect/setting_rules_test.cpp
        tests/unit/protect/stealth_warning_test.cpp
        tests/unit/protect/walk_away_test.cpp
        tests/unit/shell/startup/command_line_test.cpp
        tests/unit/shell/list/folder_row_model_test.cpp
        tests/unit/shell/list/row_filter_test.cpp
        tests/unit/shell/list/list_sort_test.cpp
        tests/unit/shell/window/status_totals_test.cpp
        tests/unit/shell/window/main_layout_test.cpp
        tests/unit/shell/window/main_shortcuts_test.cpp
        tests/unit/shell/list/path_ellipsis_test.cpp
        tests/unit/shell/startup/startup_pause_test.cpp
        tests/unit/shell/window/window_geometry_test.cpp
        tests/unit/exposure/compound_file_test.cpp
        tests/unit/vault/disk_check_test.cpp
        tests/unit/exposure/exposure_check_test.cpp
        tests/unit/vault/folder_hider_test.cpp
        tests/unit/vault/hidden_folder_scan_test.cpp
        tests/unit/commands/folder_commands_test.cpp
        tests/unit/commands/command_simulation_test.cpp
        tests/unit/commands/command_queue_test.cpp
        tests/unit/commands/command_targets_test.cpp
        tests/unit/commands/batch_session_test.cpp
        tests/unit/vault/list_file_test.cpp
        tests/unit/vault/redirected_path_test.cpp
        tests/unit/commands/show_all_run_test.cpp
        tests/unit/platform/text_codec_test.cpp
        tests/unit/platform/utf8_test.cpp
    )
    target_link_libraries(unit_tests PRIVATE murkwell_logic command_simulation GTest::gtest_main)
    gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endif()

if(MURKWELL_FUZZ)
    # Each reader of outside input, fuzzed; tools/test runs each a short while, tools/fuzz as
    # long as asked.
    foreach(target list_file jump_list dropbox_info settings_values)
        add_executable(${target}_fuzz tests/fuzz/${target}_fuzz.cpp)
        target_compile_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
        target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${target}_fuzz PRIVATE murkwell_logic)
    endforeach()
    add_executable(fuzz_seeds tests/fuzz/make_seeds.cpp)
    target_link_libraries(fuzz_seeds PRIVATE murkwell_logic)
endif()

if(MURKWELL_BENCH)
    find_package(benchmark REQUIRED)
    add_executable(logic_bench bench/native/list_file_bench.cpp bench/native/hostile_input_bench.cpp)
    target_link_libraries(logic_bench PRIVATE murkwell_logic benchmark::benchmark_main)
endif()
