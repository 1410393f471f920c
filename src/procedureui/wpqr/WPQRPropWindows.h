#pragma once
// The register of open WPQR windows: which record is open in which tab of
// the WPQR page, so that a second open request brings the tab to the front
// and a close request (event 31) finds the window to close.
//
// The register belongs to the WPQR page. An entry holds its window, tab and
// record weakly and owns nothing: the record hangs under its list row until
// the document service closes it, the window and the tab are widgets of the
// page. An entry goes when its window dies, whoever deleted it; looking a
// record up compares addresses only and never touches the record, so a
// close request for a record that is gone already finds nothing.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "data/node/BaseData.h"
#include "framework/Object.h"

namespace morv {

class TffWPQROne;

class TWPQRPropWindow {
 public:
  // The window (TffWPQROne; none once it is being destroyed), the open
  // record, the tab that holds the window.
  TffWPQROne* form() const;
  QPointer<QWidget> Form;
  TWeak<TBaseData> WPQR;
  QPointer<QWidget> TabSheet;
  // The record's address when the entry was made (a close request for a
  // record that died since compares against it).
  const TBaseData* Key = nullptr;
};

class TWPQRPropWindows : public QObject {
  Q_OBJECT
 public:
  explicit TWPQRPropWindows(QObject* AParent = nullptr);
  ~TWPQRPropWindows() override;

  // The first entry whose record is that very object; none.
  TWPQRPropWindow* byWPQR(const TBaseData* AWPQR) const;
  // Files a window with its record and tab; the entry goes when the window dies.
  TWPQRPropWindow* Add(TffWPQROne* AForm, TBaseData* AWPQR, QWidget* ATabSheet);
  // Removes the entry (it owns nothing else).
  void Remove(const TWPQRPropWindow* AEntry);
  int Count() const { return static_cast<int>(FItems.size()); }
  TWPQRPropWindow* At(int AIndex) const { return FItems.at(std::size_t(AIndex)).get(); }

 private:
  std::vector<std::unique_ptr<TWPQRPropWindow>> FItems;
};

}  // namespace morv
