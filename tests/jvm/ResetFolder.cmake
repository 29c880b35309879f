# Empties a folder and fills it with a copy of another one:
# cmake -DFOLDER=<path> [-DCONTENT=<folder to copy in>] -P ResetFolder.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
if(CONTENT)
  file(COPY ${CONTENT}/ DESTINATION ${FOLDER})
endif()
