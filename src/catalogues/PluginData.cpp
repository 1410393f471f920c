#include "catalogues/PluginData.h"

namespace morv {

// ------------------------------------------------------------------------------------ values

TTreeParam& TTreeParams::byName(const QString& AName) {
  for (auto& p : FItems) {
    if (p->Name.compare(AName, Qt::CaseInsensitive) == 0) return *p;
  }
  return Add(AName, QString());
}

const TTreeParam* TTreeParams::Find(const QString& AName) const {
  for (const auto& p : FItems) {
    if (p->Name.compare(AName, Qt::CaseInsensitive) == 0) return p.get();
  }
  return nullptr;
}

QString TTreeParams::Text(const QString& AName) const {
  const TTreeParam* p = Find(AName);
  return p ? p->S : QString();
}

TTreeParam& TTreeParams::Add(const QString& AName, const QString& AText) {
  return *FItems.emplace_back(std::make_unique<TTreeParam>(TTreeParam{AName, AText}));
}

// ------------------------------------------------------------------------------- link groups

void TTreePlugInItem::AddFileName(const QString& ALangCode, const QString& AFileName) {
  FLinguaFileNames.insert(ALangCode, AFileName);
}

QString TTreePlugInItem::GetFileName(const QString& ALangCode, const QString& AAltCode) const {
  for (const QString& code : {ALangCode, AAltCode, QStringLiteral("en"), QStringLiteral("de")}) {
    const auto it = FLinguaFileNames.constFind(code);
    if (it != FLinguaFileNames.cend()) return *it;
  }
  return QString();
}

int TTreePlugInItem::XPos() const {
  if (!FOwner) return -20;
  return -20 * (FOwner->Count() - FOwner->IndexOf(this));
}

TTreePlugInItem& TTreePlugInItemList::bySheetType(TSheetType ATyp) {
  for (auto& g : FItems) {
    if (g->Typ == ATyp) return *g;
  }
  return *FItems.emplace_back(std::make_unique<TTreePlugInItem>(this, ATyp));
}

int TTreePlugInItemList::IndexOf(const TTreePlugInItem* AItem) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].get() == AItem) return static_cast<int>(i);
  }
  return -1;
}

// ----------------------------------------------------------------------------------- records

void TPluginDataBase::CopyTo(TPluginDataBase& ATarget) const {
  for (int i = 0; i < FTreeParams.Count(); ++i) {
    const TTreeParam& p = FTreeParams[i];
    ATarget.PN(p.Name).S = p.S;
  }
}

void TPluginDataBase::ReadSheets() {
  FPlugInItemList.Clear();
  const QString instruction = FTreeParams.Text(QStringLiteral("INSTRUCTION"));
  if (!instruction.isEmpty()) {
    TTreePlugInItem& g = FPlugInItemList.bySheetType(ltInstruction);
    for (const char* code : {"de", "en", "fr"}) {
      const QString c = QString::fromLatin1(code);
      g.AddFileName(c, instruction + u'-' + c + QStringLiteral(".pdf"));
    }
  }
  static const std::pair<const char*, const char*> sheets[] = {
      {"DATASHEET", "de"},    {"DATASHEET_DE", "de"}, {"DATASHEET_EN", "en"},
      {"DATASHEET_FR", "fr"}, {"DATASHEET_ES", "es"},
  };
  for (const auto& [name, code] : sheets) {
    const QString text = FTreeParams.Text(QString::fromLatin1(name));
    if (text.isEmpty()) continue;
    const QStringList parts = text.split(QStringLiteral(" / "));
    const QString lang = QString::fromLatin1(code);
    // a later value of the same language replaces an earlier one
    if (!parts.value(0).isEmpty()) FPlugInItemList.bySheetType(ltDataSZW).AddFileName(lang, parts[0]);
    if (!parts.value(1).isEmpty()) FPlugInItemList.bySheetType(ltDataFlux).AddFileName(lang, parts[1]);
  }
}

unsigned TPluginDataWE::GetBackColor(int AIndex) {
  const QStringList parts = PN(QStringLiteral("BCOLOR")).S.split(u';');
  if (AIndex < 0 || AIndex >= parts.size()) return kNoColor;
  const QString part = parts[AIndex].trimmed();
  if (part.isEmpty()) return kNoColor;
  bool ok = false;
  const qlonglong v = part.startsWith(u'$') ? part.mid(1).toLongLong(&ok, 16) : part.toLongLong(&ok, 10);
  return ok ? static_cast<unsigned>(v) : 0xFFFFFFu;
}

namespace {
template <class T>
std::unique_ptr<TPluginDataBase> Make() {
  return std::make_unique<T>();
}
}  // namespace

TPluginDataClass DataClassFor(TPluginTypeMat AKind) {
  switch (AKind) {
    case ptmGW:
      return &Make<TPluginDataGW>;
    case ptmSZW:
      return &Make<TPluginDataSZW>;
    case ptmGas:
      return &Make<TPluginDataGas>;
    case ptmTungsten:
      return &Make<TPluginDataWE>;
    default:
      return &Make<TPluginDataBase>;
  }
}

std::vector<TPluginDataBase*> TPluginDatas::Records() const {
  std::vector<TPluginDataBase*> out;
  out.reserve(FItems.size());
  for (const auto& r : FItems) out.push_back(r.get());
  return out;
}

// ------------------------------------------------------------------ base-material matching

QString NormGW(const QString& AText) {
  QString s = AText;
  for (QChar& c : s) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  }
  if (s.startsWith(QStringLiteral("EN "))) s.remove(0, 3);
  s.remove(u' ');
  s.remove(u'"');
  return s;
}

void TSZW_GW::Normalize() const {
  if (FNormed) return;
  NWNr = NormGW(WNr);
  NEN_Text = NormGW(EN_Text);
  FNormed = true;
}

bool FindGW(const QString& A, const QString& B) {
  const QString a = NormGW(A);
  const QString b = NormGW(B);
  return !a.isEmpty() && a == b;
}

bool FindGWWNR(const QString& A, const QString& B) {
  QString first = A;
  QString second = A;
  const qsizetype open = A.indexOf(u'(');
  if (open >= 0) {
    first = A.left(open);
    const qsizetype close = A.indexOf(u')', open + 1);
    second = close >= 0 ? A.mid(open + 1, close - open - 1) : QString();
  }
  return FindGW(first, B) || FindGW(second, B);
}

}  // namespace morv
