#pragma once
// TffEmptyPage: what the main window shows for a navigation item whose page
// this build does not have: a white frame with the item's caption and a
// short note, so the work area is never blank.

#include "views/FormBase.h"

class QLabel;

namespace morv {

class TffEmptyPage : public TffBaseMain {
  Q_OBJECT
 public:
  explicit TffEmptyPage(QWidget* AParent = nullptr);
  void SetCaption(const QString& ACaption);
  QString Caption() const;
  QString Note() const;
  void InitLang() override;

 private:
  QLabel* FCaption;
  QLabel* FNote;
};

}  // namespace morv
