// The app's page in the store, shared by the update invitation, the invite popup and the
// settings links: "storePageUrl" of content/online.json, overridden by LEXILINK_STORE_URL.
#pragma once

#include <string>

namespace Lexilink {

inline constexpr const char* kStorePageVariable = "LEXILINK_STORE_URL";

// Empty when neither names one (then nothing is opened).
std::string StorePageUrl();

}  // namespace Lexilink
