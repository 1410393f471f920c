#include "views/ActionImages.h"

#include <QLatin1String>

namespace morv {

namespace {

const QLatin1String kMenuIcon("MenuIcon_");
const QLatin1String kRSIcon("RSIcon_");

}  // namespace

bool TImageNames::GetTransImageName(const QString& ASrcImageName, QString& ADstImageName) const {
  const auto it = FTransList.constFind(ASrcImageName);
  if (it == FTransList.constEnd()) return false;
  ADstImageName = it.value();
  return true;
}

TImageNames23::TImageNames23() {
  static const char* const rows[][2] = {
      {"Alarm_Valid_None", ""},
      {"Alarm_Valid_Green", "RSIcon_certificate_green"},
      {"Alarm_Valid_Yellow", "RSIcon_certificate_yellow"},
      {"Alarm_Valid_Red", "RSIcon_certificate_red"},
      {"Alarm_Valid_Alarm", "RSIcon_smile_red_filled"},
      {"Alarm_6M_None", ""},
      {"Alarm_6M_Green", "RSIcon_six_month_green"},
      {"Alarm_6M_Yellow", "RSIcon_six_month_yellow"},
      {"Alarm_6M_Red", "RSIcon_six_month_red"},
      {"Alarm_6M_Alarm", "RSIcon_smile_red_filled"},
      {"Alarm_Merged_None", ""},
      {"Alarm_Merged_Green", "RSIcon_smile_green_2"},
      {"Alarm_Merged_Yellow", "RSIcon_smile_yellow_2"},
      {"Alarm_Merged_Red", "RSIcon_smile_red"},
      {"Alarm_Merged_Alarm", "RSIcon_smile_red_filled"},
      {"Doc_Add", "RSIcon_document_flat_add2"},
      {"Doc_Edit", "RSIcon_document_flat_edit"},
      {"Doc_Copy", "RSIcon_clipboard_copy"},
      {"Doc_Delete", "RSIcon_document_flat_delete2"},
      {"Doc_Save", "RSIcon_save"},
      {"Doc_Info", "RSIcon_document_flat_info"},
      {"Doc_Import", "RSIcon_document_flat_import"},
      {"Doc_Export", "RSIcon_document_flat_export"},
      {"User_Add", "RSIcon_customer_add2"},
      {"User_Delete", "RSIcon_customer_delete2"},
      {"Welder_Welder", "welder"},
      {"Welder_Operator", "monitor"},
      {"Welder_Examiner", "RSIcon_page_text_red"},
      {"Welder_Other", "RSIcon_page_text"},
      {"book", "RSIcon_book"},
      {"book_edit", "RSIcon_book_edit"},
      {"book_info", "RSIcon_book_info"},
      {"pencil", "RSIcon_tool_pencil"},
      {"linked_value", "RSIcon_symbol_arrow_left_green"},
      {"world", "RSIcon_globe"},
      {"help", "RSIcon_help"},
      {"close", "RSIcon_close_window"},
      {"arrow_up", "RSIcon_arrow_up"},
      {"arrow_down", "RSIcon_arrow_down"},
      {"calculator", "RSIcon_operators_blue"},
      {"calculation_add", "RSIcon_table_add2"},
      {"calculation_delete", "RSIcon_table_delete2"},
      {"char_bold", "RSIcon_character_bold_small"},
      {"char_italic", "RSIcon_character_italic_small"},
      {"char_superscript", "RSIcon_character_superscript"},
      {"char_underline", "RSIcon_character_underline_small"},
      {"para_marker", "RSIcon_paragraph_marker_small"},
      {"load_image", "RSIcon_picture_import"},
      {"delete_image", "RSIcon_picture_delete2"},
      {"calendar_check", "RSIcon_calendar_check"},
      {"calendar_delete", "RSIcon_calendar_delete2"},
      {"calendar_execute", "RSIcon_calendar_execute"},
      {"calendar", "RSIcon_calendar2"},
      {"Outside_Value", "RSIcon_symbol_arrow_left_green"},
      {"PQR_Alarm_Warning", "RSIcon_certificate_yellow"},
      {"PQR_Alarm_Alarm", "RSIcon_certificate_red"},
      {"PQR_Alarm_Expired", "RSIcon_certificate_red_filled"},
      {"PQR_Alarm_OK", "RSIcon_certificate_green"},
      {"ICON_PQR_ScopeTest", "RSIcon_tools"},
      {"ICON_PQR_ScopeScope", "RSIcon_clock"},
      {"doc_flat_delete", "RSIcon_document_flat_delete2"},
      {"copy", "RSIcon_clipboard_copy"},
      {"magic", "RSIcon_magic_wand"},
  };
  FTransList.reserve(int(std::size(rows)));
  for (const auto& r : rows) FTransList.insert(QLatin1String(r[0]), QLatin1String(r[1]));
}

TActionImages::TActionImages() = default;

QString TActionImages::GetRealImageName(const QString& AImageName) const {
  QString name = AImageName.startsWith(kMenuIcon) ? AImageName.mid(kMenuIcon.size()) : AImageName;
  QString stored;
  if (FImageNames.GetTransImageName(name, stored)) return stored;
  if (!name.startsWith(kRSIcon)) name.prepend(kRSIcon);
  return name;
}

const TActionImages& ActionImages() {
  static const TActionImages images;
  return images;
}

QString PrintLineImageName(TPrintLineImageType AType) {
  switch (AType) {
    case imPrint: return QStringLiteral("RSIcon_print");
    case imPage_setup: return QStringLiteral("RSIcon_page_gear");
    case imExport_pdf: return QStringLiteral("RSIcon_export_pdf");
    case imView_full_screen: return QStringLiteral("RSIcon_view_full_screen");
    case imView_page_width: return QStringLiteral("RSIcon_view_page_width");
    case imView_page_100percent: return QStringLiteral("RSIcon_view_page_100percent");
    case imPage_first: return QStringLiteral("RSIcon_page_arrow_up");
    case imPage_prev: return QStringLiteral("RSIcon_page_arrow_left");
    case imPage_next: return QStringLiteral("RSIcon_page_arrow_right");
    case imPage_last: return QStringLiteral("RSIcon_page_arrow_down");
    case imPage_update: break;
  }
  return {};
}

}  // namespace morv
