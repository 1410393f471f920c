#pragma once
// Data versions of documents and the class attributes of data classes.
//
// Every document class declares the data version it writes and the matrix
// (field catalogue) that describes it, with MORV_DATA_ATTRIBUTES in its
// class body. A document root keeps a version object with the version read
// from its file; when it reads a file it compares the two. Only the major
// number counts: a file of a newer major version is not read and the
// document becomes read-only; an older one is read and marked as older so
// that the domain code can migrate it.

#include <QByteArray>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <typeinfo>

#include "data/node/BaseData.h"
#include "data/io/IOFileResult.h"
#include "data/node/DataDefs.h"

namespace morv {

// ------------------------------------------------------------ class attributes

// What a data class declares about itself: its current data version and the
// name of its matrix (each may be empty). Class is the declaring class.
struct TDataClassAttributes {
  const std::type_info* Class;
  QString DataVersion;
  QString MatrixName;
};

// Declares the data version and the matrix of a data class; put it in the
// public part of the class body:
//   MORV_DATA_ATTRIBUTES(TWPSData, "V7.0", "WPSData")
// An empty text declares none. A subclass does not inherit the declaration:
// it counts only for the class that makes it.
#define MORV_DATA_ATTRIBUTES(AClass, AVersion, AMatrix)                                        \
  static const ::morv::TDataClassAttributes& StaticClassAttributes() {                         \
    static const ::morv::TDataClassAttributes attrs{&typeid(AClass), QStringLiteral(AVersion), \
                                                    QStringLiteral(AMatrix)};                  \
    return attrs;                                                                              \
  }                                                                                            \
  const ::morv::TDataClassAttributes* DeclaredClassAttributes() const override {               \
    return &StaticClassAttributes();                                                           \
  }

// The attributes declared on the object's own class; none when that class
// declares none (a declaration of a base class does not count).
const TDataClassAttributes* OwnClassAttributes(const TBaseData* AObj);

// The current data version of a class.
class TDataVersionAttribute {
 public:
  // The version declared on the class of AObj itself; empty when that class
  // declares none.
  static QString CurrentVersion(const TBaseData* AObj);
  template <class T>
  static QString CurrentVersion() {
    if constexpr (requires { T::StaticClassAttributes(); }) {
      const TDataClassAttributes& a = T::StaticClassAttributes();
      if (*a.Class == typeid(T)) return a.DataVersion;
    }
    return QString();
  }
};

// The matrix of a class.
class TMatrixAttribute {
 public:
  // The matrix name declared on the object's class; empty when it declares
  // none.
  static QString MatrixName(const TBaseData* AObj);
  template <class T>
  static QString MatrixName() {
    if constexpr (requires { T::StaticClassAttributes(); }) {
      const TDataClassAttributes& a = T::StaticClassAttributes();
      if (*a.Class == typeid(T)) return a.MatrixName;
    }
    return QString();
  }
};

// The matrix name of a node: its class's matrix attribute; without one
// "WPSFileData" for the XML name "WPSFileData" and "WPQR2Data" for the XML
// name "WPQRData"; else empty.
QString MatrixNameFromData(const TBaseData* AData);

// ------------------------------------------------------------ interfaces

// The data version of a document root: the version of the file it was read
// from, the version of the program and the outcome of their comparison.
class IDataVersion {
 public:
  virtual ~IDataVersion() = default;
  virtual QString GetFileVersion() const = 0;
  virtual void SetFileVersion(const QString& Value) = 0;
  virtual QString GetCurrentVersion() const = 0;
  virtual TDataVersionCheckResult GetVersionCheckResult() const = 0;
  virtual void SetVersionCheckResult(TDataVersionCheckResult Value) = 0;
};

// A document that knows its data version.
class IFileDataVersion {
 public:
  virtual ~IFileDataVersion() = default;
  virtual const QString& GetDataName() const = 0;
  virtual IDataVersion* GetDataVersion() const = 0;
};

// A document root: read-only state, modified flag and reading and writing
// its children under a root element made by the caller.
class IMainData {
 public:
  virtual ~IMainData() = default;
  virtual bool GetReadOnly() const = 0;
  virtual void SetReadOnly(bool Value) = 0;
  virtual bool GetModified() const = 0;
  virtual void SetModified(bool Value) = 0;
  virtual const QString& GetDataName() const = 0;
  virtual void ReadFromXML(pugi::xml_node xRoot) = 0;
  virtual void AfterReadData() = 0;
  virtual void SaveToXML(pugi::xml_node xRoot) = 0;
  virtual TMorvDataDomain GetDataDomain() const = 0;
};

// Marks a list node of the generic kind.
class IItemList {
 public:
  virtual ~IItemList() = default;
};

// A document must not be written: it is read-only (a file of a newer data
// version, or one that failed to load).
class EDataReadOnly : public EDataError {
 public:
  explicit EDataReadOnly(const QString& ADataName)
      : EDataError(QStringLiteral("The document \"") + ADataName +
                   QStringLiteral("\" is read-only and can't be saved")) {}
};

// A document file that can't be read, parsed or written; a failed save
// carries its result (the code and first line of its message).
class EDataFileError : public EDataError {
 public:
  explicit EDataFileError(const QString& AMessage) : EDataError(AMessage) {}
  EDataFileError(const QString& AMessage, const TIOFileResult& AResult)
      : EDataError(AMessage), FResult(std::make_shared<TIOFileResult>(AResult)) {}
  // The save's result, null for other failures.
  const TIOFileResult* Result() const { return FResult.get(); }

 private:
  std::shared_ptr<const TIOFileResult> FResult;
};

// ------------------------------------------------------------ version object

// The version object of a document root. The owner's class gives the
// current version; the owner is held weakly, so the object can outlive it.
class TMorvDataVersion : public IDataVersion {
 public:
  explicit TMorvDataVersion(TBaseData* AOwner) : FOwner(AOwner) {}

  QString GetFileVersion() const override { return FFileVersion; }
  void SetFileVersion(const QString& Value) override { FFileVersion = Value; }
  // The data version declared on the owner's class; empty once the owner
  // is gone or when its class declares none.
  QString GetCurrentVersion() const override;
  TDataVersionCheckResult GetVersionCheckResult() const override { return FVersionCheckResult; }
  void SetVersionCheckResult(TDataVersionCheckResult Value) override { FVersionCheckResult = Value; }

  const QString& FileVersion() const { return FFileVersion; }
  QString CurrentVersion() const { return GetCurrentVersion(); }
  TDataVersionCheckResult VersionCheckResult() const { return FVersionCheckResult; }

 private:
  TWeak<TBaseData> FOwner;
  QString FFileVersion;
  TDataVersionCheckResult FVersionCheckResult = TDataVersionCheckResult::vrFileDataSame;
};

class TDataVersionUtils {
 public:
  // Compares the major numbers of the file and the current version (every
  // "V" removed first): a newer file is not compatible, an older one is of
  // a lower version; equal, missing or non-numeric majors count as the same.
  static TDataVersionCheckResult InternalCheckDataVersion(const IDataVersion& AVersion);
  // For a document that knows its data version: the check above, stored in
  // its version object; a document root whose file is not compatible is made
  // read-only. Anything else is of the same version.
  static TDataVersionCheckResult CheckDataVersion(TBaseData* AData);

  // What both document roots do when reading from a root element: the
  // element's "V" becomes the file version, the version is checked, and
  // unless the file is of a newer major version every child reads itself
  // from the element. The root's own state is not touched.
  static void ReadRootFromXML(TBaseData& ARoot, IDataVersion& AVersion, pugi::xml_node xRoot);
  // Every child writes itself into xRoot, in order, also the unsaved ones
  // (each node decides for its own children).
  static void SaveRootToXML(TBaseData& ARoot, pugi::xml_node xRoot);
  // The domain of a document by its root's data name: "WPSData" ddWPS,
  // "WPQRData" ddWPQR, "AllQualiData" ddWelder, anything else ddNone.
  static TMorvDataDomain DataDomainOfName(const QString& ADataName);
  // The file version as a number: 0 for a text of three characters or fewer;
  // otherwise the text from its second character on, read with "." as the
  // decimal separator (0 when it is no number), plus 0.01 ("V7.0" is 7.01).
  static double VersionD(const QString& AFileVersion);
};

}  // namespace morv
