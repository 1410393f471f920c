#pragma once
// One kind of document (a WPS, a WPQR, the welder register, a cost
// calculation, the PQR register) as the generic layers need to know it.
//
// The folder scan, the document saves of TMorvIO and the document service
// (views/documents) treat every kind the same way, yet only the domain
// library knows how its document is read, what it writes into its list row
// and when it may not be changed. Each domain library registers its kinds
// here from its register function; the generic code asks the kind of a row
// or a document. Nothing registers itself; tests put the table back through
// the common hook reset (framework/Hooks.h).

#include <QString>
#include <memory>

#include "data/io/IOFileResult.h"
#include "data/node/DataDefs.h"

namespace morv {

class TBaseData;

class IDocumentKind {
 public:
  virtual ~IDocumentKind() = default;
  // The kind's name: "WPS", "WPQR", "WelderRegister", "CostCalc", "PQR".
  virtual QString Name() const = 0;
  // A new, empty document root of the kind (to read a file into); none
  // without its class.
  virtual std::unique_ptr<TBaseData> NewDocument() const = 0;
  // Whether ANode is a document root (a list row) of this kind.
  virtual bool IsDocument(const TBaseData* ANode) const = 0;
  virtual bool IsRow(const TBaseData* ANode) const = 0;
  // The data domain whose texts the IO messages of the kind use.
  virtual TMorvDataDomain Domain() const = 0;
  // The document's file from its list row; raises EDataError when the row
  // names no plain file of the kind's folder.
  virtual QString FileName(const TBaseData* ARow) const = 0;
  // Reads AFileName into ADoc, a new node of DocumentClass. A load that
  // failed in part leaves the document read-only.
  virtual TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const = 0;
  // Copies the summary of ADoc into its list row ARow; ANeedSave tells that
  // the document itself changed on the way and should be written back.
  virtual void WriteSummary(const TBaseData* ADoc, TBaseData* ARow, bool& ANeedSave) const = 0;
  // Saves the document into AFileName (its own file, or the file a link
  // at its name leads to); raises EDataError, EDataReadOnly or
  // EDataFileError as TMorvIO does. True when written. Only the document
  // service calls it (views/documents), which then writes the summary.
  virtual bool SaveTo(TBaseData* ADoc, const QString& AFileName) const = 0;
  // SaveTo the document's own file (DocumentFile).
  bool Save(TBaseData* ADoc) const { return SaveTo(ADoc, DocumentFile(ADoc)); }
  // The document's file: its row's for a document under a list row, else
  // the document's own (the register, a cost file). Raises as FileName.
  virtual QString DocumentFile(const TBaseData* ADoc) const;
  // Whether a file that can't be read opens read-only (true) or not at all
  // (the cost window keeps the document it shows).
  virtual bool OpensUnreadable() const { return true; }
  // Why the document may not be changed or saved; empty when it may. By
  // default: a document root that is read-only (failed load, newer file).
  virtual QString ReadOnlyReason(const TBaseData* ADoc) const;
};

// Files AKind under its name (a kind of the same name is replaced).
void RegisterDocumentKind(std::shared_ptr<const IDocumentKind> AKind);
// The kind of that name, of a list row or of a document root; none.
const IDocumentKind* DocumentKind(const QString& AName);
const IDocumentKind* DocumentKindOfRow(const TBaseData* ARow);
const IDocumentKind* DocumentKindOfDocument(const TBaseData* ADoc);
// Forgets every kind (the test reset).
void ResetDocumentKinds();

}  // namespace morv
