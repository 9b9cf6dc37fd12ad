# Puts the page's files and the icon in the site beside the game, then writes the service worker with the
# build's id and the SHA-256 of every file it keeps.
#   cmake -DPAGE=DIR -DSITE=DIR -DICON=PNG -DPAGE_FILES=a;b -DGAME_FILES=c;d -P site.cmake
foreach(file ${PAGE_FILES})
  file(COPY_FILE ${PAGE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${ICON} ${SITE}/icon.png ONLY_IF_DIFFERENT)

set(listing "")
set(entries "")
foreach(file ${PAGE_FILES} icon.png ${GAME_FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND listing "${file} ${digest}\n")
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
string(SHA256 TOVAL_BUILD "${listing}")
string(SUBSTRING ${TOVAL_BUILD} 0 16 TOVAL_BUILD)
list(JOIN entries ",\n  " TOVAL_FILES)
set(TOVAL_FILES "{\n  ${TOVAL_FILES},\n}")
configure_file(${PAGE}/service-worker.js ${SITE}/service-worker.js @ONLY)
