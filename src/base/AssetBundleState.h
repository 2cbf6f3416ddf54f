#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The state of one built asset bundle.
struct AssetBundleState {
    AssetBundleState() = default;
    AssetBundleState(std::string bundleName, std::int64_t size, std::string md5, std::int64_t compressedSize)
        : bundleName(std::move(bundleName)), size(size), md5(std::move(md5)), compressedSize(compressedSize)
    {
    }

    friend bool operator==(const AssetBundleState&, const AssetBundleState&) = default;

    std::string bundleName;
    std::int64_t size = 0;
    std::string md5;  // the bundle's MD5 digest as text
    std::int64_t compressedSize = 0;
};
