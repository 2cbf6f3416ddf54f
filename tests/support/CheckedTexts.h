#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/TextCatalogue.h"

// For a test that may show only catalogued texts (the screenshot tests): the checked lookup over
// the committed assets while it lives, and a failure naming every key it saw outside the catalogue.
class CheckedTexts {
public:
    CheckedTexts()
    {
        CheckedTextLookup::Install(TextCatalogue::Collect(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets"));
    }
    ~CheckedTexts()
    {
        EXPECT_EQ(CheckedTextLookup::Unknown(), std::vector<std::string>{})
            << "texts outside the catalogue were shown: " << CheckedTextLookup::UnknownList();
        CheckedTextLookup::Uninstall();
    }
    CheckedTexts(const CheckedTexts&) = delete;
    CheckedTexts& operator=(const CheckedTexts&) = delete;
};
