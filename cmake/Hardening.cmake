# Release builds carry the hardening Debian expects of its packages: checked string and
# memory functions, stack protection, position-independent executables, and relocations
# resolved at start and then made read-only. Sanitizer builds do without: their own checks
# stand in, and fortified functions hide calls from AddressSanitizer.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
if(LIFTVIEW_SANITIZE STREQUAL "")
  set(release $<CONFIG:Release>)
  add_compile_options($<${release}:-U_FORTIFY_SOURCE> $<${release}:-D_FORTIFY_SOURCE=2>
                      $<${release}:-fstack-protector-strong>)
  add_link_options($<${release}:LINKER:-z,relro,-z,now>)
endif()
