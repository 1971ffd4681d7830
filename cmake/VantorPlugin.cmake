# One source tree, two plug-ins. The control build compiles the files of
# source/control_variant/ in place of the instrument's files named *_Instrument.cpp.

set(VANTOR_SOURCE_DIRS core params controls pages mainwindow librarian)

# The JUCE module headers are precompiled once per target. JUCE's own module sources
# set macros before including their headers, so they must not see the precompiled one.
file(GLOB VANTOR_JUCE_MODULE_SOURCES "${JUCE_MODULES_DIR}/*/*.cpp")
set_source_files_properties(${VANTOR_JUCE_MODULE_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
# Nor must our one file that asks the framework's X11 layer (it opens its X headers).
set_source_files_properties("${PROJECT_SOURCE_DIR}/source/librarian/WindowOnScreen.cpp"
                            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
if(VANTOR_SANITIZE OR VANTOR_FUZZ)
    # Instrumented at -O0: at -O1 the sanitizers more than double the compile time of
    # JUCE's large module files, and our own code is what the fuzzers run most.
    set_source_files_properties(${VANTOR_JUCE_MODULE_SOURCES} PROPERTIES COMPILE_OPTIONS -O0)
endif()

function(vantor_precompile_juce target)
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/source/VantorPch.h")
endfunction()

# The sources both builds compile alike: every folder's files but the variant files
# (*_Instrument, *_Control) and source/control_variant/.
function(vantor_collect_common_sources out_var)
    set(result "")
    foreach(dir IN LISTS VANTOR_SOURCE_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/source/${dir}/*.cpp"
            "${PROJECT_SOURCE_DIR}/source/${dir}/*.h")
        list(APPEND result ${found})
    endforeach()
    list(FILTER result EXCLUDE REGEX "_(Instrument|Control)\\.(cpp|h)$")
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# The files only one build compiles.
function(vantor_collect_variant_sources out_var instrument)
    if(instrument)
        set(pattern "_Instrument")
        set(dirs ${VANTOR_SOURCE_DIRS})
    else()
        set(pattern "_Control")
        set(dirs ${VANTOR_SOURCE_DIRS} control_variant)
    endif()
    set(result "")
    foreach(dir IN LISTS dirs)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/source/${dir}/*${pattern}.cpp"
            "${PROJECT_SOURCE_DIR}/source/${dir}/*${pattern}.h")
        list(APPEND result ${found})
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Settings every target that compiles JUCE modules shares, plug-ins and tools alike.
function(vantor_juce_settings target)
    target_compile_definitions(${target} PUBLIC
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_FORCE_USE_LEGACY_PARAM_IDS=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1)
    target_compile_options(${target} PRIVATE -Wno-dangling-pointer)
endfunction()

# The common sources and the JUCE modules compile once, into an object library that both
# builds' shared code takes whole; each build then compiles only its variant files (and
# JUCE's plug-in wrapper). Nothing in the common files depends on the build: the
# variant is chosen by which files are linked, not by macros.
function(vantor_add_common_code)
    vantor_collect_common_sources(sources)
    add_library(vantor_common OBJECT ${sources})
    target_include_directories(vantor_common PUBLIC "${PROJECT_SOURCE_DIR}/source")
    target_compile_definitions(vantor_common PUBLIC JUCE_PLUGINHOST_VST3=0)
    # What a plug-in's shared code tells the JUCE modules; both builds are plug-ins, in
    # one format, never a standalone application.
    target_compile_definitions(vantor_common PRIVATE
        JucePlugin_Build_Standalone=0
        JucePlugin_Build_AU=0
        JucePlugin_Build_AAX=0
        JUCE_STANDALONE_APPLICATION=0)
    vantor_juce_settings(vantor_common)
    vantor_precompile_juce(vantor_common)
    # Hidden as in JUCE's own plug-in targets: a bundle that exported every common symbol
    # would make the host's loader bind thousands of them on each load.
    set_target_properties(vantor_common PROPERTIES
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(VANTOR_FUZZ)
        target_compile_options(vantor_common PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_link_libraries(vantor_common
        PRIVATE
            VantorBinaryData
            juce::juce_core
            juce::juce_events
            juce::juce_data_structures
            juce::juce_graphics
            juce::juce_gui_basics
            juce::juce_audio_basics
            juce::juce_audio_devices
            juce::juce_audio_processors
        PUBLIC
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)
    # The modules' headers and settings, for the files that include them without
    # compiling the modules again.
    target_include_directories(vantor_common INTERFACE
        "$<TARGET_PROPERTY:vantor_common,INCLUDE_DIRECTORIES>")
    target_compile_definitions(vantor_common INTERFACE
        "$<FILTER:$<TARGET_PROPERTY:vantor_common,COMPILE_DEFINITIONS>,EXCLUDE,^(JucePlugin_|JUCE_STANDALONE_APPLICATION)>")
endfunction()

function(vantor_add_plugin target)
    cmake_parse_arguments(ARG "" "PRODUCT_NAME;PLUGIN_CODE;INSTRUMENT" "" ${ARGN})
    if(ARG_INSTRUMENT)
        set(is_synth TRUE)
        set(categories Instrument Synth)
    else()
        set(is_synth FALSE)
        set(categories Fx)
    endif()

    juce_add_plugin(${target}
        PRODUCT_NAME "${ARG_PRODUCT_NAME}"
        COMPANY_NAME "Brightfell"
        BUNDLE_ID "com.brightfell.${ARG_PLUGIN_CODE}"
        VERSION 2.3.0
        PLUGIN_MANUFACTURER_CODE Bflq
        PLUGIN_CODE ${ARG_PLUGIN_CODE}
        IS_SYNTH ${is_synth}
        NEEDS_MIDI_INPUT TRUE
        NEEDS_MIDI_OUTPUT TRUE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS TRUE
        VST3_CATEGORIES ${categories}
        FORMATS VST3
        COPY_PLUGIN_AFTER_BUILD FALSE)

    vantor_collect_variant_sources(sources ${ARG_INSTRUMENT})
    target_sources(${target} PRIVATE ${sources})
    target_compile_definitions(${target} PUBLIC
        VANTOR_INSTRUMENT=${ARG_INSTRUMENT}
        JucePlugin_PreferredChannelConfigurations={1,1},{2,2})
    vantor_juce_settings(${target})
    vantor_precompile_juce(${target})
    if(VANTOR_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()

    # The common objects go into this shared-code library whole, which the VST3 wrapper
    # and the test programs then link.
    target_link_libraries(${target} PRIVATE vantor_common VantorBinaryData)
endfunction()

# A program (test, benchmark, tool) that links a plug-in's shared code and sees the
# same JUCE headers and settings, without compiling the modules a second time.
function(vantor_use_shared_code target shared_code)
    target_link_libraries(${target} PRIVATE ${shared_code} VantorBinaryData)
    target_include_directories(${target} PRIVATE
        "$<TARGET_PROPERTY:${shared_code},INCLUDE_DIRECTORIES>"
        "${PROJECT_SOURCE_DIR}/source")
    target_compile_definitions(${target} PRIVATE
        "$<TARGET_PROPERTY:${shared_code},COMPILE_DEFINITIONS>")
    target_compile_options(${target} PRIVATE -Wno-deprecated-declarations -Wno-dangling-pointer)
    vantor_precompile_juce(${target})
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VANTOR_LINUX_DEPS REQUIRED IMPORTED_TARGET alsa freetype2 libpng libjpeg)
    target_link_libraries(${target} PRIVATE PkgConfig::VANTOR_LINUX_DEPS Threads::Threads ${CMAKE_DL_LIBS} rt)
endfunction()
