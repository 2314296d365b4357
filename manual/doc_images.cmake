# Script mode: writes every PNG of DIR into OUTPUT as the manual's picture
# table `_doc_images`, rows sorted by file name.
file(GLOB pictures "${DIR}/*.png")
list(SORT pictures)
set(arrays "")
set(rows "")
set(n 0)
foreach(picture IN LISTS pictures)
  get_filename_component(name "${picture}" NAME)
  file(READ "${picture}" hex HEX)
  string(LENGTH "${hex}" hex_len)
  math(EXPR size "${hex_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char picture_${n}[] = {\n${bytes}\n};\n")
  string(APPEND rows "    {\"${name}\", picture_${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}"
  "// Generated from ${DIR} by manual/doc_images.cmake.\n"
  "#include \"manual/doc_images.h\"\n\n"
  "namespace {\n${arrays}} // namespace\n\n"
  "extern const DocImage _doc_images[] = {\n${rows}    {nullptr, nullptr, 0},\n};\n")
