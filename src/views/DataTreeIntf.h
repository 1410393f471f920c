#pragma once
// A form that builds its rows or fields from a field catalogue entry: the
// environment hands it the entry (and the norm world) when it creates the
// form for a document (TMorvEnvironment::CreateObj).

#include <QString>

namespace morv {

class TMatrixItem;

class IDataTree {
 public:
  virtual ~IDataTree() = default;
  // Builds the form from AItem for the norm world AWorldNorm ("E", "A", ...).
  virtual void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) = 0;
};

}  // namespace morv
