# Warning flags shared by every target of the project.
add_library(liftview_warnings INTERFACE)
target_compile_options(liftview_warnings INTERFACE -Wall -Wextra)
if(LIFTVIEW_WERROR)
  target_compile_options(liftview_warnings INTERFACE -Werror)
endif()
