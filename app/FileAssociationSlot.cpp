// The main window's side of the file association: the program's icon and the messages.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "glview/MessageBox.h"
#include "model/ModelHost.h"
#include "platform/FileAssociation.h"

#include <QFile>

namespace {

// Maps the association writer's nonzero codes to messages: 1, 2 and 4 each name a key error
// (#0020, #0021, #0023), and every other code, 3 included, falls through to the value error #0022.
QString AssociationError(int code)
{
    switch (code) {
    case 1:
        return PickLanguage("Error #0020 : Could not create or open a registrty key!",
                            "오류 #0020 : 레지스트리 키를 생성하거나 열 수 없습니다!",
                            "Error #0020 : 无法创建或打开注册表项!",
                            "エラー#0020 :レジストリキーを生成または開くことはできません!");
    case 2:
        return PickLanguage("Error #0021 : Could not create or open a registrty key!",
                            "오류 #0021 : 레지스트리 키를 생성하거나 열 수 없습니다!",
                            "Error #0021 : 无法创建或打开注册表项!",
                            "エラー#0021 : レジストリキーを生成または開くことはできません！");
    case 4:
        return PickLanguage("Error #0023 : Could not create or open a registrty key!",
                            "오류 #0023 : 레지스트리 키를 생성하거나 열 수 없습니다!",
                            "Error #0023 : 无法创建或打开注册表项!",
                            "エラー#0023 : レジストリキーを生成または開くことはできません！");
    default:
        return PickLanguage("Error #0022 : Could not set registrty value!",
                            "오류 #0022 : 레지스트리 값을 설정할 수 없습니다!",
                            "Error #0022 : 无法设定注册表项!",
                            "エラー#0022 : レジストリ値を設定できません！");
    }
}

} // namespace

int Kivo3D::SetAssociation(QString exeFulPathName)
{
    QFile icon(m_programFolder + QStringLiteral("/Resources/moldaris.png"));
    // Reads at most 4 << 20 = 4194304 bytes of the icon; a missing or unreadable icon gives empty
    // bytes, and the association write is still attempted with them.
    const QByteArray iconBytes = icon.open(QIODevice::ReadOnly) ? icon.read(4 << 20) : QByteArray();
    const int code = platform::WriteFileAssociation(platform::UserDataHome(), exeFulPathName, iconBytes);
    // Any nonzero code is both shown to the user and returned unchanged, so the caller sees 0 only
    // for success.
    if (code != 0)
        ShowMessageBox(AssociationError(code), g_uiLanguage, 0, QString());
    return code;
}
