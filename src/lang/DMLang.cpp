/*
 * Fills two global message texts through Lingua() on each InitLang; before the first run one is
 * empty and the other holds an English text.
 */
#include "lang/DMLang.h"

#include "lang/Lingua.h"

namespace morv {

QString CC_MSG_Delete_All_Data;
QString CC_MSG_WrongDataPath =
    QStringLiteral("The data path \"%s\" is not accessible.\r\n\r\nThe following path is used:\r\n\"%s\"");

void TDMLangCommon::InitLang() {
  TDMBase::InitLang();
  CC_MSG_Delete_All_Data = Lingua().TextN(QStringLiteral("xlT_msg_DeleteAllData"), QStringLiteral("xx"));
  CC_MSG_WrongDataPath = Lingua().TextN(QStringLiteral("xlT_msg_WrongDataPath"), QStringLiteral("xx"));
}

}  // namespace morv
