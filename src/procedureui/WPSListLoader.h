#pragma once
// TWPSListLoader: fills the WPS list without holding up the screen. The
// index "WPS.index" is read at once (it is a single small file); the plans
// folder is then compared with the rows in slices of a few milliseconds on
// the GUI thread, so that the list can be filtered, opened and added to
// while the folder is read. The index is written back at the end when the
// scan changed a row.
//
// A slice adds a file only when no row holds its name at that moment (a WPS
// created meanwhile is not listed twice) and never removes a row whose
// document is open.

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "data/node/BaseData.h"
#include "framework/Object.h"

namespace morv {

class TBaseData;

class TWPSListLoader : public QObject {
  Q_OBJECT
 public:
  explicit TWPSListLoader(QObject* AParent = nullptr);

  // Reads the index into AList (emptied when of another data version) and
  // starts the sliced scan of the plans folder. The list is held weakly.
  void Start(TBaseData* AList);
  // Runs the whole scan at once (for tools and tests).
  void Finish();
  bool isScanning() const { return FTimer.isActive(); }
  int Done() const { return FNext; }
  int Total() const { return static_cast<int>(FFiles.size()); }
  // The longest time one slice may take, in milliseconds (30).
  void SetSliceMs(int AValue) { FSliceMs = AValue; }
  bool Changed() const { return FChanged; }

  // Reads the index only; false when it was missing, broken or of another
  // data version (the list is then empty).
  static bool ReadIndex(TBaseData* AList);
  // True when a document is open under the row.
  static bool isRowOpen(const TBaseData* ARow);

 signals:
  void Progress(int ADone, int ATotal);
  void Finished(bool AChanged);

 private:
  void RunSlice();
  bool ScanOne(const QString& AFileName);
  void RemoveGoneRows();
  void EndScan(bool AWrite);

  TWeak<TBaseData> FList;
  QTimer FTimer;
  QStringList FFiles;
  int FNext = 0;
  int FSliceMs = 30;
  bool FChanged = false;
  bool FIndexRead = false;
};

}  // namespace morv
