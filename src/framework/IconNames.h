#pragma once
// The names of the program's icon set. Each icon is one SVG source in
// resources/data/svg/, compiled in as the resource of kind "svg" named by the
// icon name upper-cased ("RSIcon_add" is the resource "RSICON_ADD"); the image
// service renders it at 16 and 32 px.

#include <QString>
#include <QStringList>

namespace morv {

inline constexpr const char RSIcon_add[] = "RSIcon_add";
inline constexpr const char RSIcon_archive_blue[] = "RSIcon_archive_blue";
inline constexpr const char RSIcon_archive_green[] = "RSIcon_archive_green";
inline constexpr const char RSIcon_archive_red[] = "RSIcon_archive_red";
inline constexpr const char RSIcon_arrow_down[] = "RSIcon_arrow_down";
inline constexpr const char RSIcon_arrow_download[] = "RSIcon_arrow_download";
inline constexpr const char RSIcon_arrow_left[] = "RSIcon_arrow_left";
inline constexpr const char RSIcon_arrow_right[] = "RSIcon_arrow_right";
inline constexpr const char RSIcon_arrow_up[] = "RSIcon_arrow_up";
inline constexpr const char RSIcon_arrow_upload[] = "RSIcon_arrow_upload";
inline constexpr const char RSIcon_book[] = "RSIcon_book";
inline constexpr const char RSIcon_book_edit[] = "RSIcon_book_edit";
inline constexpr const char RSIcon_book_info[] = "RSIcon_book_info";
inline constexpr const char RSIcon_calendar_check[] = "RSIcon_calendar_check";
inline constexpr const char RSIcon_calendar_delete2[] = "RSIcon_calendar_delete2";
inline constexpr const char RSIcon_calendar_execute[] = "RSIcon_calendar_execute";
inline constexpr const char RSIcon_calendar2[] = "RSIcon_calendar2";
inline constexpr const char RSIcon_certificate_green[] = "RSIcon_certificate_green";
inline constexpr const char RSIcon_certificate_red[] = "RSIcon_certificate_red";
inline constexpr const char RSIcon_certificate_red_filled[] = "RSIcon_certificate_red_filled";
inline constexpr const char RSIcon_certificate_yellow[] = "RSIcon_certificate_yellow";
inline constexpr const char RSIcon_character_bold_small[] = "RSIcon_character_bold_small";
inline constexpr const char RSIcon_character_italic_small[] = "RSIcon_character_italic_small";
inline constexpr const char RSIcon_character_superscript[] = "RSIcon_character_superscript";
inline constexpr const char RSIcon_character_underline_small[] = "RSIcon_character_underline_small";
inline constexpr const char RSIcon_clipboard_copy[] = "RSIcon_clipboard_copy";
inline constexpr const char RSIcon_clipboard_cut[] = "RSIcon_clipboard_cut";
inline constexpr const char RSIcon_clipboard_paste[] = "RSIcon_clipboard_paste";
inline constexpr const char RSIcon_clock[] = "RSIcon_clock";
inline constexpr const char RSIcon_close_window[] = "RSIcon_close_window";
inline constexpr const char RSIcon_column_one[] = "RSIcon_column_one";
inline constexpr const char RSIcon_column_one_add2[] = "RSIcon_column_one_add2";
inline constexpr const char RSIcon_column_one_delete2[] = "RSIcon_column_one_delete2";
inline constexpr const char RSIcon_column_one_ok2[] = "RSIcon_column_one_ok2";
inline constexpr const char RSIcon_column_one_remove2[] = "RSIcon_column_one_remove2";
inline constexpr const char RSIcon_computer[] = "RSIcon_computer";
inline constexpr const char RSIcon_currency_euro[] = "RSIcon_currency_euro";
inline constexpr const char RSIcon_customer[] = "RSIcon_customer";
inline constexpr const char RSIcon_customer_add2[] = "RSIcon_customer_add2";
inline constexpr const char RSIcon_customer_delete2[] = "RSIcon_customer_delete2";
inline constexpr const char RSIcon_customer_edit[] = "RSIcon_customer_edit";
inline constexpr const char RSIcon_customer_small[] = "RSIcon_customer_small";
inline constexpr const char RSIcon_delete[] = "RSIcon_delete";
inline constexpr const char RSIcon_delete_button_error[] = "RSIcon_delete_button_error";
inline constexpr const char RSIcon_document_color_blue_add2[] = "RSIcon_document_color_blue_add2";
inline constexpr const char RSIcon_document_color_blue_delete2[] = "RSIcon_document_color_blue_delete2";
inline constexpr const char RSIcon_document_flat_add2[] = "RSIcon_document_flat_add2";
inline constexpr const char RSIcon_document_flat_delete2[] = "RSIcon_document_flat_delete2";
inline constexpr const char RSIcon_document_flat_edit[] = "RSIcon_document_flat_edit";
inline constexpr const char RSIcon_document_flat_export[] = "RSIcon_document_flat_export";
inline constexpr const char RSIcon_document_flat_import[] = "RSIcon_document_flat_import";
inline constexpr const char RSIcon_document_flat_info[] = "RSIcon_document_flat_info";
inline constexpr const char RSIcon_document_flat_new[] = "RSIcon_document_flat_new";
inline constexpr const char RSIcon_document_text_add2[] = "RSIcon_document_text_add2";
inline constexpr const char RSIcon_document_text_arrow_up[] = "RSIcon_document_text_arrow_up";
inline constexpr const char RSIcon_document_text_delay[] = "RSIcon_document_text_delay";
inline constexpr const char RSIcon_document_text_delete2[] = "RSIcon_document_text_delete2";
inline constexpr const char RSIcon_document_text_edit[] = "RSIcon_document_text_edit";
inline constexpr const char RSIcon_document_text_info[] = "RSIcon_document_text_info";
inline constexpr const char RSIcon_effects_info[] = "RSIcon_effects_info";
inline constexpr const char RSIcon_effects_ok2[] = "RSIcon_effects_ok2";
inline constexpr const char RSIcon_empty[] = "RSIcon_empty";
inline constexpr const char RSIcon_export_pdf[] = "RSIcon_export_pdf";
inline constexpr const char RSIcon_find[] = "RSIcon_find";
inline constexpr const char RSIcon_flag_green[] = "RSIcon_flag_green";
inline constexpr const char RSIcon_folder[] = "RSIcon_folder";
inline constexpr const char RSIcon_folder_find[] = "RSIcon_folder_find";
inline constexpr const char RSIcon_folder_new[] = "RSIcon_folder_new";
inline constexpr const char RSIcon_folder_open[] = "RSIcon_folder_open";
inline constexpr const char RSIcon_folder_update[] = "RSIcon_folder_update";
inline constexpr const char RSIcon_font_delete2[] = "RSIcon_font_delete2";
inline constexpr const char RSIcon_gear[] = "RSIcon_gear";
inline constexpr const char RSIcon_globe[] = "RSIcon_globe";
inline constexpr const char RSIcon_help[] = "RSIcon_help";
inline constexpr const char RSIcon_home[] = "RSIcon_home";
inline constexpr const char RSIcon_info[] = "RSIcon_info";
inline constexpr const char RSIcon_internet[] = "RSIcon_internet";
inline constexpr const char RSIcon_kreis_gray[] = "RSIcon_kreis_gray";
inline constexpr const char RSIcon_kreis_green[] = "RSIcon_kreis_green";
inline constexpr const char RSIcon_kreis_red[] = "RSIcon_kreis_red";
inline constexpr const char RSIcon_kreis_yellow[] = "RSIcon_kreis_yellow";
inline constexpr const char RSIcon_link[] = "RSIcon_link";
inline constexpr const char RSIcon_magic_wand[] = "RSIcon_magic_wand";
inline constexpr const char RSIcon_media_file[] = "RSIcon_media_file";
inline constexpr const char RSIcon_money_coins[] = "RSIcon_money_coins";
inline constexpr const char RSIcon_money_coins_add2[] = "RSIcon_money_coins_add2";
inline constexpr const char RSIcon_money_coins_delete2[] = "RSIcon_money_coins_delete2";
inline constexpr const char RSIcon_money_coins_ok2[] = "RSIcon_money_coins_ok2";
inline constexpr const char RSIcon_money_coins_remove2[] = "RSIcon_money_coins_remove2";
inline constexpr const char RSIcon_ok[] = "RSIcon_ok";
inline constexpr const char RSIcon_operators_blue[] = "RSIcon_operators_blue";
inline constexpr const char RSIcon_page_arrow_down[] = "RSIcon_page_arrow_down";
inline constexpr const char RSIcon_page_arrow_left[] = "RSIcon_page_arrow_left";
inline constexpr const char RSIcon_page_arrow_right[] = "RSIcon_page_arrow_right";
inline constexpr const char RSIcon_page_arrow_up[] = "RSIcon_page_arrow_up";
inline constexpr const char RSIcon_page_gear[] = "RSIcon_page_gear";
inline constexpr const char RSIcon_page_printer[] = "RSIcon_page_printer";
inline constexpr const char RSIcon_page_text[] = "RSIcon_page_text";
inline constexpr const char RSIcon_page_text_printer[] = "RSIcon_page_text_printer";
inline constexpr const char RSIcon_page_text_red[] = "RSIcon_page_text_red";
inline constexpr const char RSIcon_paragraph_align_center[] = "RSIcon_paragraph_align_center";
inline constexpr const char RSIcon_paragraph_align_justified[] = "RSIcon_paragraph_align_justified";
inline constexpr const char RSIcon_paragraph_align_left[] = "RSIcon_paragraph_align_left";
inline constexpr const char RSIcon_paragraph_align_right[] = "RSIcon_paragraph_align_right";
inline constexpr const char RSIcon_paragraph_marker_small[] = "RSIcon_paragraph_marker_small";
inline constexpr const char RSIcon_percentage[] = "RSIcon_percentage";
inline constexpr const char RSIcon_picture_delete2[] = "RSIcon_picture_delete2";
inline constexpr const char RSIcon_picture_import[] = "RSIcon_picture_import";
inline constexpr const char RSIcon_pin_blue[] = "RSIcon_pin_blue";
inline constexpr const char RSIcon_print[] = "RSIcon_print";
inline constexpr const char RSIcon_properties[] = "RSIcon_properties";
inline constexpr const char RSIcon_redo[] = "RSIcon_redo";
inline constexpr const char RSIcon_refresh_update[] = "RSIcon_refresh_update";
inline constexpr const char RSIcon_remove_button[] = "RSIcon_remove_button";
inline constexpr const char RSIcon_requirement[] = "RSIcon_requirement";
inline constexpr const char RSIcon_results_add2[] = "RSIcon_results_add2";
inline constexpr const char RSIcon_results_delete2[] = "RSIcon_results_delete2";
inline constexpr const char RSIcon_results_ok2[] = "RSIcon_results_ok2";
inline constexpr const char RSIcon_results_remove2[] = "RSIcon_results_remove2";
inline constexpr const char RSIcon_save[] = "RSIcon_save";
inline constexpr const char RSIcon_save_as[] = "RSIcon_save_as";
inline constexpr const char RSIcon_six_month_green[] = "RSIcon_six_month_green";
inline constexpr const char RSIcon_six_month_red[] = "RSIcon_six_month_red";
inline constexpr const char RSIcon_six_month_yellow[] = "RSIcon_six_month_yellow";
inline constexpr const char RSIcon_sixmonth_green[] = "RSIcon_sixmonth_green";
inline constexpr const char RSIcon_sixmonth_red[] = "RSIcon_sixmonth_red";
inline constexpr const char RSIcon_sixmonth_violet[] = "RSIcon_sixmonth_violet";
inline constexpr const char RSIcon_sixmonth_yellow[] = "RSIcon_sixmonth_yellow";
inline constexpr const char RSIcon_smile_green[] = "RSIcon_smile_green";
inline constexpr const char RSIcon_smile_green_2[] = "RSIcon_smile_green_2";
inline constexpr const char RSIcon_smile_red[] = "RSIcon_smile_red";
inline constexpr const char RSIcon_smile_red_filled[] = "RSIcon_smile_red_filled";
inline constexpr const char RSIcon_smile_yellow[] = "RSIcon_smile_yellow";
inline constexpr const char RSIcon_smile_yellow_2[] = "RSIcon_smile_yellow_2";
inline constexpr const char RSIcon_stats[] = "RSIcon_stats";
inline constexpr const char RSIcon_stop[] = "RSIcon_stop";
inline constexpr const char RSIcon_symbol_add[] = "RSIcon_symbol_add";
inline constexpr const char RSIcon_symbol_add_grapfruit[] = "RSIcon_symbol_add_grapfruit";
inline constexpr const char RSIcon_symbol_arrow_left_green[] = "RSIcon_symbol_arrow_left_green";
inline constexpr const char RSIcon_symbol_remove[] = "RSIcon_symbol_remove";
inline constexpr const char RSIcon_table[] = "RSIcon_table";
inline constexpr const char RSIcon_table_add2[] = "RSIcon_table_add2";
inline constexpr const char RSIcon_table_delay[] = "RSIcon_table_delay";
inline constexpr const char RSIcon_table_delete2[] = "RSIcon_table_delete2";
inline constexpr const char RSIcon_tool_pencil[] = "RSIcon_tool_pencil";
inline constexpr const char RSIcon_tool_pencil_filled[] = "RSIcon_tool_pencil_filled";
inline constexpr const char RSIcon_tools[] = "RSIcon_tools";
inline constexpr const char RSIcon_tree_add2[] = "RSIcon_tree_add2";
inline constexpr const char RSIcon_tree_remove2[] = "RSIcon_tree_remove2";
inline constexpr const char RSIcon_undo[] = "RSIcon_undo";
inline constexpr const char RSIcon_validation_green[] = "RSIcon_validation_green";
inline constexpr const char RSIcon_validation_red[] = "RSIcon_validation_red";
inline constexpr const char RSIcon_validation_violet[] = "RSIcon_validation_violet";
inline constexpr const char RSIcon_validation_yellow[] = "RSIcon_validation_yellow";
inline constexpr const char RSIcon_view_full_screen[] = "RSIcon_view_full_screen";
inline constexpr const char RSIcon_view_page_100percent[] = "RSIcon_view_page_100percent";
inline constexpr const char RSIcon_view_page_width[] = "RSIcon_view_page_width";
inline constexpr const char RSIcon_warning[] = "RSIcon_warning";
inline constexpr const char RSIcon_weiser_01[] = "RSIcon_weiser_01";
inline constexpr const char RSIcon_weiser_02[] = "RSIcon_weiser_02";
inline constexpr const char RSIcon_weiser_03[] = "RSIcon_weiser_03";
inline constexpr const char RSIcon_weiser_04[] = "RSIcon_weiser_04";
inline constexpr const char RSIcon_weiser_05[] = "RSIcon_weiser_05";
inline constexpr const char RSIcon_work_team[] = "RSIcon_work_team";
inline constexpr const char Icon_welder[] = "welder";
inline constexpr const char Icon_monitor[] = "monitor";

// All icon names, in table order.
const QStringList& AllIconNames();
// The three images that the image service holds before the icons and that
// only their exact names reach: "certificate-green", "certificate-red",
// "certificate-red-filled".
const QStringList& DefinitionImageNames();
// The resource kind of the icon sources.
inline constexpr const char kIconResourceKind[] = "svg";
// The resource name of an icon: "RSICON_ADD".
QString IconResourceName(const QString& Icon);

}  // namespace morv
