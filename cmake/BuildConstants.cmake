# Turns the maker's web host and mail address into C++ byte strings. Every byte is written
# as a hex escape, so quotes, backslashes or any other text a builder chooses compile and
# reach the program unchanged.
function(liftview_hex_escape out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

liftview_hex_escape(LIFTVIEW_WEB_HOST_ESCAPED "${LIFTVIEW_WEB_HOST}")
liftview_hex_escape(LIFTVIEW_MAIL_ADDRESS_ESCAPED "${LIFTVIEW_MAIL_ADDRESS}")
set(LIFTVIEW_VERSION_TEXT "${PROJECT_VERSION}")
# The program's desktop id: the names of its desktop entry, AppStream metainfo and icons,
# and what it tells the desktop it is. Reverse DNS, lower case.
set(LIFTVIEW_APP_ID example.liftview.liftview)
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_constants.h.in
               ${PROJECT_BINARY_DIR}/generated/liftview/build_constants.h @ONLY)

add_library(liftview_build_constants INTERFACE)
target_include_directories(liftview_build_constants INTERFACE ${PROJECT_BINARY_DIR}/generated)
