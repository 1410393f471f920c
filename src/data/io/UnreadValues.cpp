#include "data/io/UnreadValues.h"

#include "data/catalogue/Matrix.h"
#include "data/io/DataXML.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

thread_local TUnreadScope* t_scope = nullptr;

// The stored text of ANode's value AName, empty when it has none.
QString TextOf(const TBaseData* ANode, const char* AName) {
  const TValueData* v = ANode->ValueD(QString::fromLatin1(AName));
  return v ? v->StoredText().trimmed() : QString();
}

// The caption the user knows ANode by: its catalogue entry's tree text in
// the user's language; empty when it has none.
QString CaptionOf(const TBaseData* ANode) {
  const TMatrixItem* ma = ANode->DeclaringMaItem();
  if (!ma) ma = ANode->MaItem();
  const QString id = ma ? ma->SRef(QStringLiteral("EN-Tree")) : QString();
  const auto& translate = TMatrixItem::Translator();
  if (id.isEmpty() || id.startsWith(u'{') || !translate) return QString();
  return translate(QStringLiteral("New"), id);
}

// Where ANode is: its way from the document's root, an item of a list by
// its place (from 1) and its name where it has one ("Welder 2 (Meier,
// Hans) / Qualification 1 / ExamDate").
QString PlaceOf(const TBaseData* ANode) {
  QStringList steps;
  for (const TBaseData* node = ANode; node && node->ParentData(); node = node->ParentData()) {
    const TBaseData* list = node->ParentList();
    if (!list && node != ANode) continue;  // a node between: its items say enough
    // the captions the user knows them by (an item by its list's), else
    // the names the file gives them
    QString step = CaptionOf(list ? list : node);
    if (step.isEmpty()) step = TDataIOUtils::GetXMLSaveName(node);
    if (step.isEmpty()) step = node->GetXMLName();
    if (list) {
      step += u' ' + QString::number(list->ChildDatas().IndexOf(node) + 1);
      const QString name = TextOf(node, "Name");
      const QString surname = TextOf(node, "SurName");
      if (!name.isEmpty() || !surname.isEmpty())
        step += QStringLiteral(" (") + name + (name.isEmpty() || surname.isEmpty() ? QString() : QStringLiteral(", ")) +
                surname + u')';
    }
    steps.prepend(step);
  }
  return steps.join(QStringLiteral(" / "));
}

}  // namespace

TUnreadScope::TUnreadScope() : FOuter(t_scope) { t_scope = this; }

TUnreadScope::~TUnreadScope() { t_scope = FOuter; }

QStringList TUnreadScope::Lines() const {
  QStringList lines;
  for (const auto& [node, text] : FNotes) lines << PlaceOf(node) + QStringLiteral(": ") + text;
  return lines;
}

void TUnreadScope::NoteValue(const TBaseData* AValue, const QString& ATyped) {
  if (t_scope && AValue) t_scope->FNotes.emplace_back(AValue, u'"' + ATyped + u'"');
}

void TUnreadScope::NoteElement(const TBaseData* AList, const QString& AElement) {
  if (t_scope && AList) t_scope->FNotes.emplace_back(AList, u'<' + AElement + u'>');
}

}  // namespace morv
