# cmake -DFONT=file.ttf -DOUT=file.cpp -P EmbedFont.cmake
# Writes the font's bytes as the array that BuiltinFont.h declares.
file(READ ${FONT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Made by EmbedFont.cmake from ${FONT}.\n"
    "#include \"Platform/Desktop/BuiltinFont.h\"\n\n"
    "namespace rollover::desktop {\nnamespace {\n\n"
    "const unsigned char kBytes[] = {\n${bytes}\n};\n\n}  // namespace\n\n"
    "std::span<const unsigned char> BuiltinFont() {\n    return kBytes;\n}\n\n"
    "}  // namespace rollover::desktop\n")
