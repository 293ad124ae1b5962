# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# zelp_embed_icon(target GROUP_ID image.svg)
# Compiles the image into the target's icon section (".zelp_icons") as icon group GROUP_ID, so the
# program file carries its own icon (read back with zelp::ReadIconResource). Rebuilt when the
# image changes.
function(zelp_embed_icon target group_id image)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embediconsource.cmake)
  get_filename_component(image_abs ${image} ABSOLUTE)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon_${group_id}.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DIMAGE=${image_abs} -DGROUP_ID=${group_id} -DOUTPUT=${source}
            -P ${script}
    DEPENDS ${image_abs} ${script}
    COMMENT "Embedding icon group ${group_id} of ${target}")
  target_sources(${target} PRIVATE ${source})
  target_link_libraries(${target} PRIVATE zelp_version)
endfunction()
