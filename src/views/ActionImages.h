#pragma once
// Icon names as code asks for them, and the names the icons are stored
// under.
//
// Screens and commands ask for icons by logical names ("Doc_Add",
// "Alarm_Valid_Red", "MenuIcon_home"); the image service (views/DMImages.h)
// resolves them here: "MenuIcon_" is dropped, a name of the translation
// table becomes its stored name (possibly empty: no icon), any other name
// gets "RSIcon_" in front unless it has it. Comparisons are case-sensitive.

#include <QHash>
#include <QString>

namespace morv {

// Logical name to stored name.
class TImageNames {
 public:
  virtual ~TImageNames() = default;
  // True when the table has ASrcImageName; ADstImageName is its stored name.
  bool GetTransImageName(const QString& ASrcImageName, QString& ADstImageName) const;
  int Count() const { return int(FTransList.size()); }

 protected:
  QHash<QString, QString> FTransList;
};

// The program's table of 53 logical names.
class TImageNames23 : public TImageNames {
 public:
  TImageNames23();
};

class TActionImages {
 public:
  TActionImages();
  // The stored name of an asked name (rules above).
  QString GetRealImageName(const QString& AImageName) const;
  const TImageNames& ImageNames() const { return FImageNames; }

 private:
  TImageNames23 FImageNames;
};

// The program-wide resolver.
const TActionImages& ActionImages();

// The images of the print preview's tool line.
enum TPrintLineImageType {
  imPrint,
  imPage_setup,
  imExport_pdf,
  imView_full_screen,
  imView_page_width,
  imView_page_100percent,
  imPage_first,
  imPage_prev,
  imPage_next,
  imPage_last,
  imPage_update,
};

// The stored icon name of a tool-line image; empty for imPage_update.
QString PrintLineImageName(TPrintLineImageType AType);

}  // namespace morv
