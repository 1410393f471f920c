#pragma once
// The data pool: the three document roots that live as long as the program
// runs: the welder register, the WPQR collection and the list of WPS files.
//
// The application environment makes one pool, owns it and publishes it in
// its services (TMorvDataPool itself is the service's interface); views,
// data modules and the IO centre find it there (DataPool(environment)).
// The roots stay the same objects while the program runs: documents are
// loaded into them and cleared, never replaced. The pool lives in the
// language library because it hands the WPS file list to the WPS file
// filter.

#include <memory>

#include "framework/Object.h"

namespace morv {

class TBaseData;
class TqorEnvironment;

class TMorvDataPool : public TObject {
 public:
  // Makes the roots through the class factory: "AllQualiData" (matrix
  // "WelderQualiData"), "WPQR" (matrix "WPQR2") and the list
  // "WPSFileDataList" (matrix "WPSFileData", saved as "WPSFiles" with rows
  // "WPSFile"), which becomes the data of the WPS file filter. A root whose
  // class is not registered stays none.
  TMorvDataPool();
  // Frees the welder register, then the WPS file list, then the WPQR
  // collection.
  ~TMorvDataPool() override;
  TMorvDataPool(const TMorvDataPool&) = delete;
  TMorvDataPool& operator=(const TMorvDataPool&) = delete;

  TBaseData* AllQualiData() const { return FAllQualiData.get(); }
  TBaseData* AllWPQR() const { return FAllWPQR.get(); }
  TBaseData* WPSFiles() const { return FWPSFiles.get(); }

  // The WPS document open under the focused row of the WPS file list; none
  // when no row has the focus or its document is not open.
  TBaseData* GetFocusedWPS() const;
  // The focused row of the WPS file list; none when none.
  TBaseData* GetFocusedData() const;
  // Makes ARow the focused row of the WPS file list (none clears the
  // focus); a node that is no row of the list is ignored.
  void SetFocusedData(TBaseData* ARow);
  // The WPQR files are saved one by one by their windows: nothing to do.
  void WPQR_SaveToFile() {}

 private:
  std::unique_ptr<TBaseData> FAllWPQR;
  std::unique_ptr<TBaseData> FWPSFiles;
  std::unique_ptr<TBaseData> FAllQualiData;
};

// The pool published in the environment's services; none without
// environment or pool.
TMorvDataPool* DataPool(const TqorEnvironment* AEnvironment);

}  // namespace morv
