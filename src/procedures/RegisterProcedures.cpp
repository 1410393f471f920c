/*
 * Binds node names to the C++ classes the data factory creates for them, so WPS nodes come out as
 * their own types. The WPS names are filed first, then the WPQR names, then the document kinds,
 * all into the one shared factory.
 */
#include "procedures/RegisterProcedures.h"

#include "procedures/DocumentKinds.h"
#include "procedures/ProcedureNodes_p.h"

#include "data/node/BaseItem.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"

namespace morv {

using procnode::Register;

void registerProcedureDataClasses() {
  TMorvDataFactory& f = DataFactory();
  Register<TWPSFile>(f, QStringLiteral("WPSFileData"));
  Register<TWPSFiles>(f, QStringLiteral("WPSFileDataList"));
  Register<TWPSData>(f, QStringLiteral("WPSData"));
  // The WPQR head is also named "DataA" and is filed with "WPQR2Head"; the third text tells the
  // two classes apart.
  Register<TDataA>(f, QStringLiteral("DataA"), QStringLiteral("WPSDataA"));
  Register<TDataB>(f, QStringLiteral("DataB"));
  Register<TDataC>(f, QStringLiteral("DataC"));
  Register<TDataD_Pics>(f, QStringLiteral("DataD"));
  Register<TDataE>(f, QStringLiteral("DataE"));
  Register<TMasse>(f, QStringLiteral("Masse"));
  Register<TLageElement>(f, QStringLiteral("Lage"));
  // a pass's filler: made by the factory as its slot's node
  Register<TSZW>(f, QStringLiteral("SZW"), QStringLiteral("WPSSZW"));
  Register<TLageList>(f, QStringLiteral("LageList"));
  // The WPQR side files these two names again as plain items, but with "AGas".
  Register<TGW>(f, QStringLiteral("GW1"));
  Register<TGW>(f, QStringLiteral("GW2"));
  for (const char* gas : {"SGas", "FGas", "TGas", "PGas"}) Register<TGas>(f, QString::fromLatin1(gas));
  Register<TGasList>(f, QStringLiteral("WPSGasList"));
  Register<TSZWList>(f, QStringLiteral("WPSSZWList"));
  // Nodes without behaviour of their own use the base class directly.
  Register<TBaseItem>(f, QStringLiteral("PrSignatureItem"));
  Register<TItemList>(f, QStringLiteral("PrSignatureItemList"));
  Register<TBaseItem>(f, QStringLiteral("PrProcessItem"));
  Register<TBaseItem>(f, QStringLiteral("PrSZW"));
}

void registerProcedures() {
  registerProcedureDataClasses();
  registerWPQRDataClasses();
  registerProcedureDocumentKinds();
}

}  // namespace morv
