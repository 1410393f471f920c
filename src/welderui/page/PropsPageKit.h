#pragma once
// What the welder and qualification property pages share: their editors
// made alike (labels in the common label colour, integer check boxes that
// pass the stored value), the small command icons and the calendar glyph,
// the header text with the number of selected qualifications, and the
// read-only state of a page over a read-only register (every editor, tool
// bar and button of the page; the document-folder browser keeps its own).

#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

namespace morv {

class IImages;
class TBaseData;
class TmyGlyphEdit2;
class TMorvCheckBox;
class TMorvEditS;
class TMorvKalenderEdit;

namespace propskit {

QLabel* Label(QWidget* AParent, const char* AName);
TMorvEditS* Edit(QWidget* AParent, const char* AName);
TMorvKalenderEdit* DateEdit(QWidget* AParent, const char* AName);
// A check box; AInteger: stored as "1"/"0", bound to the stored text.
TMorvCheckBox* Check(QWidget* AParent, const char* AName, bool AInteger);

// The text of the value AName under AData; empty without one.
QString Val(const TBaseData* AData, const QString& AName);

// The small icon of that name; null without images or icon.
QIcon SmallIcon(IImages* AImages, const char* AName);
// The date edit's button shows the "calendar" glyph.
void CalendarGlyph(IImages* AImages, TmyGlyphEdit2* AEdit);

// The header of a selection: ATemplate with its "%s" replaced by the
// count; a text without the place shows as it stands.
QString SelectedHeader(const QString& ATemplate, int ACount);

// With AReadOnly every edit below ARoot becomes read-only and every check
// box, combo box, button and tool bar disabled (not inside the document
// browser); without, what this made read-only is given back.
void ApplyReadOnly(QWidget* ARoot, bool AReadOnly);

}  // namespace propskit
}  // namespace morv
