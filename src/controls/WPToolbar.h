#pragma once
// TffWPToolbar: the small borderless tool bar for formatting text in a TmyWPR: font and size,
// bold, italic, underline, the four alignments and the formatting marks. It follows the
// editor's cursor (the buttons show the format there) and applies to the selection.

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolBar>
#include <QWidget>

#include "controls/ImageList.h"

namespace morv {

class TmyWPR;

class TffWPToolbar : public QWidget {
  Q_OBJECT
 public:
  explicit TffWPToolbar(QWidget* parent = nullptr);

  // The editor the tool bar serves (none: all actions off).
  TmyWPR* WPR() const { return FWPR; }
  void SetWPR(TmyWPR* WPR);

  // Icons for the actions from an image list; SetImageIndex picks one per action by key:
  // "Bold", "Italic", "Underline", "ParaLeft", "ParaCenter", "ParaRight", "ParaJustified",
  // "ShowFormat". Other keys are ignored.
  void SetImageList(TmyImageList* Value) { FImages = Value; }
  void SetImageIndex(const QString& Key, int Value);

  // Gives the controls their texts (language change).
  void InitLang();

  QToolBar* tbFormat;
  QFontComboBox* WPCBFont;
  QComboBox* WPCBFontSize;
  QAction* WPABold1;
  QAction* WPAItalic1;
  QAction* WPAUnderline1;
  QAction* WPALeft1;
  QAction* WPACenter1;
  QAction* WPARight1;
  QAction* WPAJustified1;
  QAction* acWPShowFormat;

 private:
  QPointer<TmyWPR> FWPR;
  QPointer<TmyImageList> FImages;
  QList<QMetaObject::Connection> FLinks;
  bool FUpdating = false;

  void UpdateFromEditor();
  void MergeFormat(const QTextCharFormat& Format);
  void SetAlignment(Qt::Alignment Align);
  QAction* ActionOfKey(const QString& Key) const;
};

}  // namespace morv
