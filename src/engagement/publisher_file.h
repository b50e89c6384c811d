#pragma once
// Reading a publisher file of the cross promotion: an XML text resource at
// "CrossPromotion/Developers/<publisher>" whose last node is the game list, one element per game
// with "name", "bundleid" and "appid" child elements; each game's icon is the sprite resource
// "CrossPromotion/Icons/<publisher>/<bundle id>".
//
// Bad data never stops the game: a missing or broken file gives no games, a game that cannot be
// used is skipped; each is logged as an error naming the file (and the game's position).

#include <optional>
#include <string>
#include <vector>

#include "engagement/promo_games.h"
#include "platform/storage/text_asset.h"

namespace airtime {

std::string PublisherFilePath(Developers developer);
std::string PromoIconPath(Developers developer, const std::string& bundleId);

// The usable games of `file` (as loaded from PublisherFilePath(developer); nullopt: missing), in
// file order, with their icons loaded.
std::vector<Games> ReadPublisherGames(const std::optional<TextAsset>& file, Developers developer);

}  // namespace airtime
