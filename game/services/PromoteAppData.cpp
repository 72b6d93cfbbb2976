/*
 * Reads the texts of one promoted app and opens it, passing the stored id to a library function
 * each time. Every text has its own entry point, so the getters differ only in the name they give
 * Read.
 */
#include "game/services/PromoteAppData.h"

#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"

namespace qoplay {

std::string PromoteAppData::Read(const char* entryPoint) const {
    auto* entry = QoplayLibrary::Entry<void(int, char*, int)>(entryPoint);
    return QoUtils::ReadText(QoUtils::TEXT_SIZE, [&](char* buffer, int size) { entry(id_, buffer, size); });
}

std::string PromoteAppData::getTitle() const { return Read("Qoplay_Games_getPromoteAppTitle"); }

std::string PromoteAppData::getDesc() const { return Read("Qoplay_Games_getPromoteAppDesc"); }

std::string PromoteAppData::getPosition() const { return Read("Qoplay_Games_getPromoteAppPosition"); }

std::string PromoteAppData::getIconUrl() const { return Read("Qoplay_Games_getPromoteAppIconUrl"); }

// Any non-zero answer counts as true, so 1 and -1 both do.
bool PromoteAppData::open() const { return QoplayLibrary::Entry<int(int)>("Qoplay_Games_openPromoteApp")(id_) != 0; }

}  // namespace qoplay
