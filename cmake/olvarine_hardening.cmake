# The hardening that Debian builds its packages with (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all): the C library's string and memory functions checked
# where the compiler knows the sizes (_FORTIFY_SOURCE, below), a strong stack protector, format strings
# held to literals, and relocations that are made read-only once bound, all of them at start
# (relro, now); and, where the compiler has them, the stack clash and control-flow protection that
# Debian's later releases add. The program, its libraries, its PDF module and the tests are built
# so. A sanitizer build and another compiler go without: the sanitizers' runtime stands in for the
# checked functions itself.
if(NOT OLVARINE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckCXXCompilerFlag)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  check_cxx_compiler_flag(-fstack-clash-protection OLVARINE_HAS_STACK_CLASH_PROTECTION)
  if(OLVARINE_HAS_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
  endif()
  check_cxx_compiler_flag(-fcf-protection OLVARINE_HAS_CF_PROTECTION)
  if(OLVARINE_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  # The checked functions need optimization (the C library warns without it), so only the build
  # types that optimize have them (and the tests, built without, take the macro away again). Level
  # 3 also checks sizes that are known only at run time, such as a buffer passed with its size,
  # where the compiler can work them out (GCC 12 on); level 2 only sizes known when compiling.
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("int main() { char b[2]; return __builtin_dynamic_object_size(b, 0) - 2; }"
    OLVARINE_HAS_DYNAMIC_OBJECT_SIZE)
  if(OLVARINE_HAS_DYNAMIC_OBJECT_SIZE)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=${fortify_level}>")
  # Every symbol is bound when the program is loaded, before the relocations are made read-only:
  # bind-now is part of the hardening, whatever it costs at start.
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
