# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source holding one icon group record: cmake -DIMAGE=.. -DGROUP_ID=.. -DOUTPUT=.. -P
file(READ ${IMAGE} hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "icon image ${IMAGE} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
get_filename_component(ext ${IMAGE} EXT)
string(TOLOWER "${ext}" ext)
string(SUBSTRING "${ext}" 1 -1 format)
file(WRITE ${OUTPUT}.tmp
"// Generated from ${IMAGE} by embediconsource.cmake; do not edit.
#include \"platform/version/iconresource.h\"

namespace {
constexpr unsigned char kImage[] = {
  ${bytes}
};
ZELP_ICON_RESOURCE(kIconGroup${GROUP_ID}, ${GROUP_ID}, \"${format}\", kImage);
}  // namespace
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
