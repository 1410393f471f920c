#pragma once
// Controls that carry the data name of the field they stand for, and the
// plain form classes of free windows.
//
// TMorvLblEdit is a labelled edit with a data name and an XML node name
// (the PQR header names its edits this way); leaving it scrolls a long text
// back to its beginning. TMorvButtonedEdit is an edit with buttons inside
// its frame and the data name of the field it filters (the filter strip).
// TMorvForm is a free window that captions itself in InitLang; the cost
// calculation window derives from TDockableForm.

#include <QWidget>

#include "controls/edits/MyEdits2.h"

namespace morv {

class TMorvLblEdit : public TMyCustomEdit2 {
  Q_OBJECT
 public:
  explicit TMorvLblEdit(QWidget* AParent = nullptr);
  QString MorvDataName() const { return FMorvDataName; }
  void SetMorvDataName(const QString& Value) { FMorvDataName = Value; }
  QString XMLNodeName() const { return FXMLNodeName; }
  void SetXMLNodeName(const QString& Value) { FXMLNodeName = Value; }

 protected:
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  QString FMorvDataName;
  QString FXMLNodeName;
};

class TMorvButtonedEdit : public TmyGlyphEdit2 {
  Q_OBJECT
 public:
  explicit TMorvButtonedEdit(QWidget* AParent = nullptr);
  QString MorvDataName() const { return FMorvDataName; }
  void SetMorvDataName(const QString& Value) { FMorvDataName = Value; }

 private:
  QString FMorvDataName;
};

class TMorvForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMorvForm(QWidget* AParent = nullptr);
  // Hook: the form captions itself; nothing in the base.
  virtual void InitLang() {}
};

class TDockableForm : public TMorvForm {
  Q_OBJECT
 public:
  using TMorvForm::TMorvForm;
};

}  // namespace morv
