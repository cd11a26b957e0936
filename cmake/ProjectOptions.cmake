# Compiler settings of every target of the project; each target links them
# itself, privately (the window's targets through mt102_gui_options).
add_library(mt102_options INTERFACE)
target_compile_features(mt102_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(mt102_options INTERFACE -Wall -Wextra -Wpedantic)
if(MT102_WERROR)
  target_compile_options(mt102_options INTERFACE -Werror)
endif()
# Undefined behaviour ends the program, so that a test or a fuzzer sees it.
set(mt102_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
if(MT102_SANITIZE)
  target_compile_options(mt102_options INTERFACE ${mt102_sanitizers} -fno-omit-frame-pointer)
  target_link_options(mt102_options INTERFACE ${mt102_sanitizers})
endif()
if(MT102_TSAN)
  if(MT102_SANITIZE OR MT102_FUZZ)
    message(FATAL_ERROR "MT102_TSAN goes alone: ThreadSanitizer cannot share a build with ASan")
  endif()
  target_compile_options(mt102_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(mt102_options INTERFACE -fsanitize=thread)
endif()
if(MT102_FUZZ)
  target_compile_options(mt102_options INTERFACE ${mt102_sanitizers} -fsanitize=fuzzer-no-link
                                                 -fno-omit-frame-pointer)
  target_link_options(mt102_options INTERFACE ${mt102_sanitizers})
endif()

# Debian's hardening of what the package installs: fortified functions (they
# need the optimiser), the strong stack protector, PIE, read-only relocations
# bound at start-up. The sanitizer and fuzz builds go without.
option(MT102_HARDEN "Build with Debian's hardening flags" ON)
if(MT102_HARDEN AND NOT MT102_SANITIZE AND NOT MT102_TSAN AND NOT MT102_FUZZ)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  target_compile_definitions(
    mt102_options INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  target_compile_options(mt102_options INTERFACE -fstack-protector-strong -Wformat
                                                 -Werror=format-security)
  target_link_options(mt102_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
