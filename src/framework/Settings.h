#pragma once
// The XML settings store: one tree of named sections holding named text
// values, the global XSetter, read from and written to
// <config>/tarvo/morvane/morvane.config.xml by TdmSettingsXML.
//
// Sections and values are made on first access, so a setting that was never
// stored reads as the default its reader passes. Several sections (or values)
// of one name are told apart by their index among those of that name.
//
// File format: document element Version (V="3.0"); a section is an element
// named by the section without attributes, holding first its values and then
// its child sections; a value is an empty element named by the value with the
// one attribute Value.

#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

namespace pugi {
class xml_node;
}

namespace morv {

class TXSettingsValue {
 public:
  explicit TXSettingsValue(const QString& AName);

  QString Name;  // case-sensitive
  QString FS;    // the text; the typed accessors convert from and to it

  const QString& S() const { return FS; }
  void SetS(const QString& Text) { FS = Text; }
  // The text as a decimal integer; 0 when it is none.
  int GetI() const;
  void SetI(int Value);
  // True for a non-zero number or "True" in any case; false otherwise.
  bool GetB() const;
  // "True" or "False".
  void SetB(bool Value);
  // The text read as an XML date (and time); the zero date-time when it
  // cannot be read.
  QDateTime GetDate() const;
  // "yyyy-mm-dd".
  void SetDate(const QDate& Value);
  void SetDate(const QDateTime& Value);

  // Copies the attribute Value of Node, when it has one.
  void LoadFromXml(const pugi::xml_node& Node);
  // Adds <Name Value="..."/> to ParentNode.
  void SaveToXML(pugi::xml_node& ParentNode) const;
};

class TXSettingsBase {
 public:
  explicit TXSettingsBase(const QString& ANodeName);
  virtual ~TXSettingsBase();
  TXSettingsBase(const TXSettingsBase&) = delete;
  TXSettingsBase& operator=(const TXSettingsBase&) = delete;

  QString NodeName;  // case-sensitive; also the XML element name

  // The Index-th child section named Name; when there is none, one new
  // section is appended and returned. Null for the reserved name "Value".
  TXSettingsBase* N(const QString& Name, int Index = 0);
  // Walks down the path taking the first section of each name; null for an
  // empty path or one that names "Value".
  TXSettingsBase* N(std::initializer_list<QString> Path);
  TXSettingsBase* N(const QStringList& Path);
  // Always appends a new child section (null for "Value").
  TXSettingsBase* Add(const QString& Name);
  // Removes all child sections; the values stay.
  void Clear();
  // The Index-th child section named Name, or null; never creates.
  TXSettingsBase* byNameWithNull(const QString& Name, int Index = 0) const;

  TXSettingsBase* GetChild(int Index) const;
  int GetChildCount() const { return static_cast<int>(FChildList.size()); }
  TXSettingsBase* ChildAdd(std::unique_ptr<TXSettingsBase> Section);

  TXSettingsValue* GetValue(int Index) const;
  int GetValueCount() const { return static_cast<int>(FValueList.size()); }
  TXSettingsValue* ValueAdd(std::unique_ptr<TXSettingsValue> Value);

  // The Index-th value named Name, or null.
  TXSettingsValue* ValueWithNull(const QString& Name, int Index = 0) const;
  bool ValueExists(const QString& Name) const { return ValueWithNull(Name) != nullptr; }
  // The first value named Name; a new empty one when there is none.
  TXSettingsValue* V(const QString& Name);
  // The Index-th value named Name; when there is none, a new value is
  // appended holding the default (an integer in decimal, a Boolean as "-1"
  // or "0", a text as it is).
  TXSettingsValue* Value(const QString& Name, int Default, int Index = 0);
  TXSettingsValue* Value(const QString& Name, bool Default, int Index = 0);
  TXSettingsValue* Value(const QString& Name, const QString& Default, int Index = 0);
  TXSettingsValue* Value(const QString& Name, const char* Default, int Index = 0) {
    return Value(Name, QString::fromUtf8(Default), Index);
  }

  // Window placement. The normal rectangle and the maximized state.
  struct TWinPlacement {
    QRect Rect;
    bool Maximized = false;
  };
  // Stores "Left", "Top", "Width", "Height" and "Maximized".
  void StoreWinPlacement(const QRect& Normal, bool Maximized);
  // The placement stored here, fitted to WorkArea; without a stored size the
  // work area shrunk by DefaultMargin on every side.
  TWinPlacement WinPlacement(const QRect& WorkArea, const QPoint& DefaultMargin);

  // Stores the placement of a window (any top-level widget type).
  template <class W>
  void GetWinSizeFromForm(W* Form) {
    if (!Form) return;
    const bool maximized = Form->isMaximized();
    QRect normal = (maximized || Form->isFullScreen()) ? Form->normalGeometry() : Form->geometry();
    if (!normal.isValid()) normal = Form->geometry();
    StoreWinPlacement(normal, maximized);
  }
  // Places a window (any top-level widget type) as stored here.
  template <class W>
  void SetWinSizeToForm(W* Form, const QPoint& DefaultMargin) {
    if (!Form) return;
    QScreen* screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const TWinPlacement p = WinPlacement(work, DefaultMargin);
    Form->setGeometry(p.Rect);
    Form->setWindowState(p.Maximized ? (Form->windowState() | Qt::WindowMaximized)
                                     : (Form->windowState() & ~Qt::WindowMaximized));
  }

  // Reads the child elements of Node into this section.
  void LoadFromXML(const pugi::xml_node& Node);
  // Writes this section's values into Node.
  virtual void SaveMeToXML(pugi::xml_node& Node) const;
  // Adds this section (values, then child sections) to ParentNode.
  void SaveToXML(pugi::xml_node& ParentNode) const;

 protected:
  std::vector<std::unique_ptr<TXSettingsBase>> FChildList;
  std::vector<std::unique_ptr<TXSettingsValue>> FValueList;
};

class TXSettingsAppearance : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
};
class TXSettingsGlobal : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
};
class TXSettingsWindow : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
};
class TXSettingsBounds : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
  template <class C>
  void GetFromControl(C*) {}
  template <class C>
  bool SetToControl(C*) {
    return false;
  }
};
class TXSettingsTreeColumns : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
};
class TXSettingsTreeColumn : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
  template <class C>
  void GetFromControl(C*) {}
  template <class C>
  bool SetToControl(C*) {
    return false;
  }
};

class TXSettingsFactory {
 public:
  // The section class for a section name; null for the reserved name "Value".
  static std::unique_ptr<TXSettingsBase> CreateS(const QString& Name);
};

class TXSettings : public TXSettingsBase {
 public:
  using TXSettingsBase::TXSettingsBase;
};

class TXSetter : public TXSettings {
 public:
  using TXSettings::TXSettings;
  // True when Feature (pass it lower-case) occurs in the lower-cased value
  // "SupportString" of the top-level section "Support".
  bool Supports(const QString& Feature);
};

// The settings tree; exists while a TdmSettingsXML exists.
extern TXSetter* XSetter;

class TdmSettingsXML;
extern TdmSettingsXML* dmSettingsXML;

// Settings errors are told through FrameworkHooks().SettingsErrorReporter
// (framework/Hooks.h): the program's message box, by default a warning in the
// log.

class TdmSettingsXML {
 public:
  // The settings of the user (AFileName empty) or of the given file. Creates
  // the folder of the file and the tree XSetter (named "Settings").
  explicit TdmSettingsXML(const QString& AFileName = QString());
  ~TdmSettingsXML();
  TdmSettingsXML(const TdmSettingsXML&) = delete;
  TdmSettingsXML& operator=(const TdmSettingsXML&) = delete;

  // <config>/tarvo/morvane/morvane.config.xml
  static QString DefaultFileName();

  QString FileName;

  // Applies the built-in defaults (welder alarm days, WPS pagination).
  void SetDefaults();
  // Defaults, then the file on top when it exists. A file that cannot be
  // read is reported ("Fehler beim Laden der Einstellungen"); the defaults
  // stay. Returns false then.
  bool ReadSettings();
  // Writes the tree through a temporary file renamed over the old one; a
  // failure is reported ("Fehler beim Speichern der Einstellungen") and keeps
  // the old file. Returns whether it was written.
  bool WriteSettings();

 private:
  std::unique_ptr<TXSetter> m_setter;
};

}  // namespace morv
