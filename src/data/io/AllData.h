#pragma once
// The root of a document that reads and writes its own file: the WPS
// document, the PQR register and the cost calculation.
//
// The root keeps the data version of the file it came from, whether the
// document may be changed and saved, and an event queue of its own. It
// writes its file with the root element "Version" carrying the current data
// version of its class in "V"; the children write the body.

#include <QString>
#include <memory>
#include <pugixml.hpp>

#include "data/node/BaseData.h"
#include "data/catalogue/DataVersion.h"
#include "framework/EventBus.h"

namespace morv {

class TAllData : public TBaseData, public IFileDataVersion, public IMainData {
 public:
  TAllData();
  TAllData(TBaseData* AOwner, const QString& ANodeName);
  ~TAllData() override;
  QString ClassName() const override { return QStringLiteral("TAllData"); }

  // ------------------------------------------------------------ version and state
  IDataVersion* GetDataVersion() const override { return FDataVersion.get(); }
  TMorvDataVersion& DataVersion() const { return *FDataVersion; }
  // The document's own event queue.
  IqorEventFIFO* EventFIFO() const { return FEventFIFO.get(); }

  // The document must not be changed or saved: set by the version check (a
  // file of a newer major version) or by the file services.
  bool GetReadOnly() const override { return FReadOnly; }
  void SetReadOnly(bool Value) override { FReadOnly = Value; }
  bool ReadOnly() const { return GetReadOnly(); }
  bool GetModified() const override { return TBaseData::GetModified(); }
  void SetModified(bool Value) override { TBaseData::SetModified(Value); }
  // The node name.
  const QString& GetDataName() const override { return TBaseData::GetDataName(); }
  TMorvDataDomain GetDataDomain() const override;

  // ------------------------------------------------------------ reading
  // Reads the document from its file: nothing, and false, when no file of
  // that name exists; a file that is no XML raises EDataFileError. Any
  // element name of the root is accepted. Clears the modified flag after a
  // successful read; a read that fails leaves the document read-only.
  virtual bool ReadFromXML(const QString& AFileName);
  // The file's "V" becomes the file version; after the version check every
  // child reads itself from xRoot, unless the file is of a newer major
  // version (then nothing is read and the document is read-only).
  void ReadFromXML(pugi::xml_node xRoot) override;
  // Reads only the head of a WPS file (up to the end of the element
  // "DataB"), for listing files quickly; no version check is made. Nothing
  // happens when the file does not exist.
  void ReadFromXMLPart(const QString& AFileName);
  // Clears the modified flag.
  void AfterReadData() override;

  // ------------------------------------------------------------ writing
  // Writes the document to AFileName: the root element "Version" with "V" =
  // the current data version of the class, the children inside. The file is
  // replaced only when the whole write succeeded (EDataFileError otherwise;
  // the old file stays). A read-only document raises EDataReadOnly and
  // writes nothing. Clears the modified flag.
  virtual void SaveToXML(const QString& AFileName);
  // Every child writes itself into xRoot; the caller makes the root element
  // and its "V". A read-only document raises EDataReadOnly.
  void SaveToXML(pugi::xml_node xRoot) override;

  // The file version as a number ("V7.0" gives 7.01, a text of three
  // characters or fewer 0), for comparisons with whole and half versions.
  double VersionD() const;

 private:
  std::shared_ptr<TMorvDataVersion> FDataVersion;
  bool FReadOnly = false;
  std::unique_ptr<TqorEventFIFO> FEventFIFO;
};

}  // namespace morv
