# Writes OUT: a C++ source holding the concatenated UTF-8 text tables of folders EN and VI.
function(read_all dir outvar)
  file(GLOB files ${dir}/*.txt)
  list(SORT files)
  set(all "")
  foreach(f IN LISTS files)
    file(READ ${f} content)
    string(APPEND all "${content}\n")
  endforeach()
  set(${outvar} "${all}" PARENT_SCOPE)
endfunction()
read_all(${EN} en)
read_all(${VI} vi)
file(WRITE ${OUT}.new
  "// Generated from common/texts; do not edit.\nnamespace vek {\n"
  "extern const char* const kEnglishTextData;\nextern const char* const kVietnameseTextData;\n"
  "const char* const kEnglishTextData = R\"VEKTEXTS(${en})VEKTEXTS\";\n"
  "const char* const kVietnameseTextData = R\"VEKTEXTS(${vi})VEKTEXTS\";\n}\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
