#include "lang/Lingua.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMetaProperty>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>

#include "data/catalogue/MatrixRules.h"
#include "lang/LookupData.h"
#include "lang/QtTexts.h"

#ifndef MORVANE_VERSION_MAJOR
#define MORVANE_VERSION_MAJOR "10"
#endif

namespace morv {

namespace {

const QString kXX = QStringLiteral("xx");
const QString kNone = QStringLiteral("none");
const QString kEn = QStringLiteral("en");
const QString kEnA = QStringLiteral("en-a");
const QString kLinguaNew = QStringLiteral("New");
const QString kLU = QStringLiteral("LU");

// The norm rule for English: "A", "W" and "AW" read American English.
bool isUSNorm(const QString& AWorldNorm) {
  return !AWorldNorm.isEmpty() && QStringLiteral("AW").contains(AWorldNorm);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

const TLangList& LangList() {
  static const TLangList list = {"de", "en", "en-a", "fr", "cs", "es", "hr", "hu", "it", "pl", "pt",
                                 "ru", "tr", "zn",   "bg", "sl", "da", "nl", "sv", "ro", "ko"};
  return list;
}

TMorvLingua& Lingua() {
  static TMorvLingua lingua;
  return lingua;
}

QString ProgramMajorVersion() { return QStringLiteral(MORVANE_VERSION_MAJOR); }

QString FillTextPlaces(const QString& AText, const QStringList& AValues) {
  if (AValues.isEmpty()) return AText;
  QString out;
  out.reserve(AText.size() + 16);
  qsizetype next = 0;
  qsizetype i = 0;
  while (i < AText.size()) {
    if (next < AValues.size() && AText.at(i) == u'%' && i + 1 < AText.size() && AText.at(i + 1) == u's') {
      out += AValues.at(next++);
      i += 2;
      continue;
    }
    out += AText.at(i++);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// TLinguaItem

void TLinguaItem::SetText(const QString& ALangID, const QString& AText) {
  if (AText.isEmpty())
    FTexts.remove(ALangID);
  else
    FTexts.insert(ALangID, AText);
}

QString TLinguaItem::LookupInLang(const QString& AKey, const QString& AWorldNorm) const {
  QString key = AKey;
  if (key == kEn && isUSNorm(AWorldNorm)) key = kEnA;
  QString r = FTexts.value(key);
  if (r.isEmpty() && key == kEnA) r = FTexts.value(kEn);
  return r;
}

QString TLinguaItem::TextW(const QString& AWorldNorm, const QString& ALangID) const {
  if (!Owner) return QStringLiteral("Language-Error");
  if (ALangID == kNone) return {};
  const QString lang = (ALangID.isEmpty() || ALangID == kXX) ? Owner->GetLingua() : ALangID;
  QString r = LookupInLang(lang, AWorldNorm);
  if (r.isEmpty()) r = LookupInLang(Owner->GetLinguaA(), AWorldNorm);
  if (r.isEmpty()) r = LookupInLang(kEn, AWorldNorm);
  // The product line of printouts carries the major version; no other text is filled.
  if (Main == u"Print" && ID == u"prMorv") r.replace(QStringLiteral("%s"), ProgramMajorVersion());
  return r;
}

TLinguaItem* TLinguaItem::GetLookupItem(const QString& AValue) const {
  for (const auto& e : FLookupList)
    if (e->Value == AValue) return e.get();
  return nullptr;
}

QString TLinguaItem::TextLUV(const QString& AValue, const QString& ALangID, const QString& AWorldNorm) const {
  const TLinguaItem* e = GetLookupItem(AValue);
  return e ? e->TextW(AWorldNorm, ALangID) : QString();
}

// ---------------------------------------------------------------------------------------------
// TMorvLingua

TMorvLingua::TMorvLingua() = default;

TMorvLingua::~TMorvLingua() { Clear(); }

void TMorvLingua::Clear() {
  qDeleteAll(FLinguaItems);
  FLinguaItems.clear();
  FHasTexts.clear();
}

bool TMorvLingua::HasTexts(const QString& ALangID) const {
  const auto known = FHasTexts.constFind(ALangID);
  if (known != FHasTexts.cend()) return *known;
  bool has = false;
  for (const TLinguaItem* item : FLinguaItems) {
    has = item->HasText(ALangID);
    for (auto it = item->LookupList().cbegin(); !has && it != item->LookupList().cend(); ++it)
      has = (*it)->HasText(ALangID);
    if (has) break;
  }
  FHasTexts.insert(ALangID, has);
  return has;
}

void TMorvLingua::AddLang(const QString& AId, std::unique_ptr<TLinguaItem> AItem) {
  if (!AItem) return;
  if (FLinguaItems.contains(AId))
    throw std::runtime_error(("Duplicate key in the language table: " + AId).toStdString());
  AItem->Owner = this;
  FLinguaItems.insert(AId, AItem.release());
  FHasTexts.clear();
}

TLinguaItem* TMorvLingua::GetLangItem(const QString& AMain, const QString& AName) const {
  return FLinguaItems.value(AMain + u'/' + AName, nullptr);
}

QString TMorvLingua::LangCodeForLocale(const QLocale& ALocale) {
  switch (ALocale.language()) {
    case QLocale::German:
      return QStringLiteral("de");
    case QLocale::French:
      return QStringLiteral("fr");
    case QLocale::Czech:
      return QStringLiteral("cs");
    case QLocale::Spanish:
      return QStringLiteral("es");
    case QLocale::Croatian:  // the languages that share its primary language identifier
    case QLocale::Serbian:
    case QLocale::Bosnian:
      return QStringLiteral("hr");
    case QLocale::Hungarian:
      return QStringLiteral("hu");
    case QLocale::Italian:
      return QStringLiteral("it");
    case QLocale::Polish:
      return QStringLiteral("pl");
    case QLocale::Portuguese:
      return QStringLiteral("pt");
    case QLocale::Russian:
      return QStringLiteral("ru");
    case QLocale::Turkish:
      return QStringLiteral("tr");
    case QLocale::Chinese:
      return QStringLiteral("zn");
    case QLocale::Bulgarian:
      return QStringLiteral("bg");
    case QLocale::Slovenian:
      return QStringLiteral("sl");
    case QLocale::Danish:
      return QStringLiteral("da");
    case QLocale::Dutch:
      return QStringLiteral("nl");
    case QLocale::Swedish:
      return QStringLiteral("sv");
    default:
      return kEn;
  }
}

QString TMorvLingua::GetSysLang() { return LangCodeForLocale(QLocale()); }

void TMorvLingua::SetLingua(const QString& ALingua, const QString& ALinguaA) {
  FLingua = LangList().contains(ALingua) ? ALingua : GetSysLang();
  FLinguaA = LangList().contains(ALinguaA) ? ALinguaA : kNone;
  const QString plugin = QStringLiteral("Plugin");
  FRestWord = Text(plugin, QStringLiteral("pppRest"), kXX);
  FTungstenWord = Text(plugin, QStringLiteral("pppTungsten"), kXX);
  FMixedOxideWord = Text(plugin, QStringLiteral("pppMixedOxyd"), kXX);
  FRareEarthOxidesWord = Text(plugin, QStringLiteral("pppRareEarthOxides"), kXX);
  UseQtTexts(FLingua);
}

void TMorvLingua::SetPrintLangID2(const QString& ALangID) {
  FPrintLangID2 = ALangID.isEmpty() ? kNone : ALangID;
}

QString TMorvLingua::Text(const QString& ASection, const QString& ATextID, const QString& ALangID) const {
  const TLinguaItem* item = GetLangItem(ASection, ATextID);
  return item ? item->TextW(QString(), ALangID) : QString();
}

QString TMorvLingua::TextN(const QString& ATextID, const QString& ALangID) const {
  return Text(kLinguaNew, ATextID, ALangID);
}

QString TMorvLingua::TextW(const QString& ATextID, const QString& AWorldNorm, const QString& ALangID) const {
  const TLinguaItem* item = GetLangItem(kLinguaNew, ATextID);
  return item ? item->TextW(AWorldNorm, ALangID) : QString();
}

QString TMorvLingua::PrintTextL1(const QString& AName) const { return Text(kLinguaNew, AName, FPrintLangID1); }

QString TMorvLingua::Text(const QString& AMain, const QStringList& ANames, const QString& ADelimiter) const {
  QStringList parts;
  for (const QString& n : ANames) {
    const QString t = Text(AMain, n, kXX);
    if (!t.isEmpty()) parts << t;
  }
  return parts.join(ADelimiter);
}

QString TMorvLingua::TextNLUV(const QString& ALookupListName, const QString& AValue,
                              const QString& ALangID) const {
  if (const TLookupItem* list = LookupMan().GetItem(ALookupListName)) {
    if (const TLookupEntry* e = list->GetEntry(AValue)) return TextN(e->TextID, ALangID);
  }
  if (const TLinguaItem* item = GetLangItem(kLinguaNew, ALookupListName)) return item->TextLUV(AValue, ALangID);
  return {};
}

TMorvLangTexte TMorvLingua::CaptionTexte(const QString& ASection, const QString& ATextID,
                                         const QString& ALang1, const QString& ALang2,
                                         const QStringList& AValues, const QString& AWorldNorm) const {
  TMorvLangTexte r;
  const TLinguaItem* item = GetLangItem(ASection, ATextID);
  if (!item) {
    r.Text1 = ATextID;
    return r;
  }
  r.Text1 = FillTextPlaces(item->TextW(AWorldNorm, ALang1), AValues);
  if (ALang2 != kNone) r.Text2 = FillTextPlaces(item->TextW(AWorldNorm, ALang2), AValues);
  return r;
}

QString TMorvLingua::GuiCaptionText(const QString& ASection, const QString& ATextID) const {
  return CaptionTexte(ASection, ATextID, kXX, kNone, {}, QString()).Text1;
}

TMorvLangTexte TMorvLingua::PrintCaptionTexte(const QString& ASection, const QString& ATextID,
                                              const QStringList& AValues, const QString& AWorldNorm) const {
  return CaptionTexte(ASection, ATextID, FPrintLangID1, FPrintLangID2, AValues, AWorldNorm);
}

QString TMorvLingua::ResolveTextID(const QString& ATextID, const QString& AWorldNorm) const {
  if (!ATextID.startsWith(u'{')) return ATextID;
  // condition rows of the field catalogue's rule language, evaluated for the norm without a node
  return FRuleResolver ? FRuleResolver(AWorldNorm, ATextID) : TMorvMatrixValue::GetValue(AWorldNorm, ATextID);
}

TMorvLangTexte TMorvLingua::DataTexte(const QString& ASection, const QString& ALookupCode,
                                      const QString& AValue, const QString& AWorldNorm, const QString& ALang1,
                                      const QString& ALang2) const {
  TMorvLangTexte r;
  r.Text1 = AValue;
  const QStringList parts = AValue.split(QStringLiteral(", "));
  const bool second = ALang2 != kNone;
  QStringList t1;
  QStringList t2;
  auto add = [&](const QString& a, const QString& b) {
    if (!a.isEmpty()) t1 << a;
    if (second && !b.isEmpty()) t2 << b;
  };
  const QString listName = TMorvLookupRec(ALookupCode).LookupItemName;
  if (const TLookupItem* list = LookupMan().GetItem(listName)) {
    for (const QString& part : parts) {
      const TLookupEntry* e = list->GetEntry(part);
      if (!e) {
        // a value code of another list (kept when a record's code switched the
        // field to another list) still shows its words
        const QString own = part.startsWith(u"va") ? TextW(part, AWorldNorm, ALang1) : QString();
        if (!own.isEmpty())
          add(own, second ? TextW(part, AWorldNorm, ALang2) : QString());
        else
          add(part, part);
        continue;
      }
      QString tid = e->TextID;
      tid.remove(u' ');
      tid = ResolveTextID(tid, AWorldNorm);
      add(TextW(tid, AWorldNorm, ALang1), second ? TextW(tid, AWorldNorm, ALang2) : QString());
    }
  } else if (const TLinguaItem* item = GetLangItem(ASection, listName); item && item->Value == kLU) {
    for (const QString& part : parts) {
      const TLinguaItem* e = item->GetLookupItem(part);
      if (!e) {
        add(part, part);
        continue;
      }
      // an entry's own text for the norm (its AWS class under ASME and AWS)
      add(e->TextW(AWorldNorm, ALang1), second ? e->TextW(AWorldNorm, ALang2) : QString());
    }
  } else {
    return r;
  }
  const QString j1 = t1.join(QStringLiteral(", "));
  const QString j2 = t2.join(QStringLiteral(", "));
  if (!j1.isEmpty()) r.Text1 = j1;
  if (!j2.isEmpty()) r.Text2 = j2;
  return r;
}

QString TMorvLingua::GuiDataText(const QString& ASection, const QString& ALookupCode, const QString& AValue,
                                 const QString& AWorldNorm) const {
  return DataTexte(ASection, ALookupCode, AValue, AWorldNorm, kXX, kNone).Text1;
}

TMorvLangTexte TMorvLingua::PrintDataTexte(const QString& ASection, const QString& ALookupCode,
                                           const QString& AValue, const QString& AWorldNorm) const {
  return DataTexte(ASection, ALookupCode, AValue, AWorldNorm, FPrintLangID1, FPrintLangID2);
}

bool TMorvLingua::isLookupText(const QString& xlLookupCode, const QString& AValue) const {
  if (AValue.isEmpty()) return false;
  const QString listName = TMorvLookupRec(xlLookupCode).LookupItemName;
  const QStringList parts = AValue.split(QStringLiteral(", "));
  if (const TLookupItem* list = LookupMan().GetItem(listName)) {
    for (const QString& p : parts)
      if (list->GetEntry(p)) return true;
  }
  if (const TLinguaItem* item = GetLangItem(kLinguaNew, listName); item && item->Value == kLU) {
    for (const QString& p : parts)
      if (item->GetLookupItem(p)) return true;
  }
  return false;
}

void TMorvLingua::List(const QString& AMain, const QString& AName, QStringList& AList) const {
  AList.clear();
  if (const TLinguaItem* item = GetLangItem(AMain, AName)) {
    for (const auto& e : item->LookupList()) AList << e->TextW(QString(), kXX);
  }
}

QString TMorvLingua::ListDelimited(const QString& AMain, const QString& AName) const {
  QStringList texts;
  List(AMain, AName, texts);
  texts.removeAll(QString());
  return texts.join(u';');
}

void TMorvLingua::ListValues(const QString& AMain, const QString& AName, QStringList& AList,
                             bool bShowValues) const {
  AList.clear();
  if (const TLinguaItem* item = GetLangItem(AMain, AName)) {
    for (const auto& e : item->LookupList()) {
      QString line = e->Value + u'=' + e->TextW(QString(), kXX);
      if (bShowValues) line += QStringLiteral(" (") + e->Value + u')';
      AList << line;
    }
  }
}

void TMorvLingua::Plugin(QString& AText, const QString& ATyp) const {
  if (ATyp == u"Gasfloat") {
    if (AText == u"pppRest") AText = FRestWord;
  } else if (ATyp == u"Tungsten") {
    AText.replace(QStringLiteral("pppTungsten"), FTungstenWord);
    AText.replace(QStringLiteral("pppMixedOxyd"), FMixedOxideWord);
    AText.replace(QStringLiteral("pppRareEarthOxides"), FRareEarthOxidesWord);
  } else if (AText.startsWith(QStringLiteral("ppp"))) {
    AText = Text(QStringLiteral("Plugin"), AText, kXX);
  }
}

// ---------------------------------------------------------------------------------------------
// Translating forms

namespace {

// The property that holds a control's caption: "caption" (panels and edits with a label),
// "title" (group boxes), else "text".
const char* CaptionProperty(const QWidget* w, bool textOnlyForCaptionedClasses) {
  const QMetaObject* mo = w->metaObject();
  if (mo->indexOfProperty("caption") >= 0) return "caption";
  if (qobject_cast<const QGroupBox*>(w)) return "title";
  if (textOnlyForCaptionedClasses) {
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)) return "text";
    return nullptr;
  }
  if (mo->indexOfProperty("text") >= 0) return "text";
  return nullptr;
}

QList<QWidget*> ChildWidgets(QWidget* w) { return w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

}  // namespace

void TMorvLingua::TranslateControl(QWidget* ACtrl) const {
  if (!ACtrl) return;
  const QString keyword = ACtrl->property(kTextIdProperty).toString();
  if (!keyword.isEmpty()) {
    if (const char* prop = CaptionProperty(ACtrl, false)) {
      const QString old = ACtrl->property(prop).toString();
      qsizetype lead = 0;
      while (lead < old.size() && old.at(lead) == u' ') ++lead;
      QString caption = QString(lead, u' ') + TextN(keyword, kXX);
      if (old.endsWith(u':')) caption += u':';
      if (auto* tb = qobject_cast<QToolButton*>(ACtrl)) {
        tb->setToolTip(caption);
        if (!old.isEmpty()) tb->setText(caption);
      } else {
        ACtrl->setProperty(prop, caption);
      }
    }
  }
  for (QWidget* child : ChildWidgets(ACtrl)) TranslateControl(child);
}

void TMorvLingua::TranslateControlRTTI(QWidget* ACtrl) const {
  if (!ACtrl) return;
  if (const char* prop = CaptionProperty(ACtrl, true)) {
    QString caption = ACtrl->property(prop).toString();
    caption.remove(u'&');
    if (caption.size() >= 2 && caption != u"-") {
      const bool colon = caption.endsWith(u':');
      if (colon) caption.chop(1);
      QString text = TextN(caption, kXX);
      if (colon) text += u':';
      ACtrl->setProperty(prop, text);
    }
  }
  for (QWidget* child : ChildWidgets(ACtrl)) TranslateControlRTTI(child);
}

}  // namespace morv
