#include "resource_tables.h"

const VersionResource kVersion{
    .fileVersion = "1, 0, 0, 1",
    .productVersion = "1, 0, 0, 1",
    .language = 0x0411,
    .codePage = 1200,
    .fileDescription = "orvan MFC ｱﾌﾟﾘｹｰｼｮﾝ",
    .internalName = "orvan",
    .originalFilename = "orvan.EXE",
    .productName = "orvan ｱﾌﾟﾘｹｰｼｮﾝ",
    .companyName = "",
    .legalCopyright = kMakersNotice,
    .legalTrademarks = "",
};
