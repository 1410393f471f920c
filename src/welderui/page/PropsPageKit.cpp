#include "welderui/page/PropsPageKit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVariant>

#include "controls/ImageList.h"
#include "controls/edits/MyEdits2.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "framework/StringUtils.h"
#include "views/docfolder/MorvDocs.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "welderui/page/TypedDateEdit.h"

namespace morv::propskit {

namespace {
// marks what ApplyReadOnly changed, so that it gives back only that
const char* const kKitReadOnlyMark = "propskitReadOnly";

bool InsideDocs(const QWidget* AWidget, const QWidget* ARoot) {
  for (const QWidget* w = AWidget; w && w != ARoot; w = w->parentWidget())
    if (qobject_cast<const TffMorvDocs*>(w)) return true;
  return false;
}
}  // namespace

QLabel* Label(QWidget* AParent, const char* AName) {
  auto* l = new QLabel(AParent);
  l->setObjectName(QString::fromLatin1(AName));
  return l;
}

TMorvEditS* Edit(QWidget* AParent, const char* AName) {
  auto* e = new TMorvEditS(AParent);
  e->setObjectName(QString::fromLatin1(AName));
  return e;
}

TMorvKalenderEdit* DateEdit(QWidget* AParent, const char* AName) {
  // a text that is no date stays in the field, marked, for its correction
  auto* e = new TWelderDateEdit(AParent);
  e->setObjectName(QString::fromLatin1(AName));
  e->SetValueType(vtDate);
  // the page labels its dates itself
  e->SetELabelPosition(elpInvisible);
  e->setMinimumWidth(110);
  return e;
}

TMorvCheckBox* Check(QWidget* AParent, const char* AName, bool AInteger) {
  auto* c = new TMorvCheckBox(AParent);
  c->setObjectName(QString::fromLatin1(AName));
  c->SetisInteger(AInteger);
  c->SetWantPureValue(AInteger);
  return c;
}

QString Val(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

QIcon SmallIcon(IImages* AImages, const char* AName) {
  if (!AImages) return {};
  const int i = AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(AName));
  TmyImageList* list = AImages->WorkImageList(TImageListType::ltSmall, true);
  return list && list->ValidIndex(i) ? list->Icon(i) : QIcon();
}

void CalendarGlyph(IImages* AImages, TmyGlyphEdit2* AEdit) {
  const QIcon icon = SmallIcon(AImages, "calendar");
  if (AEdit && !icon.isNull()) AEdit->SetButtonRightGlyph(icon.pixmap(16, 16));
}

QString SelectedHeader(const QString& ATemplate, int ACount) {
  return ReplacePlaceholders(ATemplate, {QString::number(ACount)});
}

void ApplyReadOnly(QWidget* ARoot, bool AReadOnly) {
  if (!ARoot) return;
  for (QWidget* w : ARoot->findChildren<QWidget*>()) {
    if (InsideDocs(w, ARoot)) continue;
    const bool marked = w->property(kKitReadOnlyMark).toBool();
    if (!AReadOnly) {
      if (!marked) continue;
      w->setProperty(kKitReadOnlyMark, false);
      if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(false);
      else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setReadOnly(false);
      else
        w->setEnabled(true);
      continue;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget())) continue;
      e->setReadOnly(true);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      if (m->isReadOnly()) continue;
      m->setReadOnly(true);
    } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QToolBar*>(w)) {
      if (!w->isEnabled()) continue;
      w->setEnabled(false);
    } else {
      continue;
    }
    w->setProperty(kKitReadOnlyMark, true);
  }
}

}  // namespace morv::propskit
