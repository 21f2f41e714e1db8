# Header-only libraries are the same for every target, and Debian has no mingw build of them:
# the cross-build takes their headers from the build machine's package, copied into the build
# tree, so that the build machine's other headers stay out of the Windows compile.
#   nlohmann_json::nlohmann_json   (nlohmann-json3-dev)
find_path(ORVANE_HOST_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${ORVANE_HOST_NLOHMANN_DIR}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
  ${CMAKE_BINARY_DIR}/host-headers)
