/*
 * Reads the two money files into one PayTables, all or nothing. ReadGold and ReadVouchers throw
 * Bad at the first broken entry; ParsePayTables catches it, drops what was read so far and keeps
 * the message. LoadPayTables adds the file access and the log line, and usable() tells the two
 * outcomes apart.
 */
#include "server/lib/PayTables.h"

#include <fstream>
#include <sstream>

#include "server/lib/ServerLog.h"
#include "server/lib/Store.h"

namespace gameserver {

namespace {

constexpr const char* kGoldFile = "pay_config.json";
constexpr const char* kVoucherFile = "pay_voucher_config.json";

// Thrown inside the parse only; the message says where and what.
struct Bad {
    std::string what;
};

// Expects a JSON array; the index is tested before the element is touched, since reading past the
// end of a const array is undefined. 3.0 is refused because it parses as a float. A number above
// the signed 64-bit range is refused as well: it turns negative in the conversion or has already
// become a float.
std::int64_t WholeAt(const Json& array, std::size_t index, const std::string& where)
{
    if (index >= array.size() || !array[index].is_number_integer() || array[index].get<std::int64_t>() < 0)
        throw Bad{where + "[" + std::to_string(index) + "] must be a whole number of 0 or more"};
    return array[index].get<std::int64_t>();
}

// Element 9 comes in two forms: the number 0 hides the offer everywhere, and an array hides it
// when it lists kPayPlatform. So 1, ["other"] and an entry of nine elements or fewer leave the
// offer visible.
bool HiddenHere(const Json& entry)
{
    if (entry.size() <= 9) return false;
    const Json& filter = entry[9];
    if (filter.is_number()) return filter == 0;
    if (!filter.is_array()) return false;
    for (const Json& pf : filter) {
        if (pf.is_string() && pf.get<std::string>() == kPayPlatform) return true;
    }
    return false;
}

bool IsWalletField(const std::string& name)
{
    for (const char* field : kWalletFields) {
        if (name == field) return true;
    }
    return false;
}

void ReadGold(std::string_view text, PayTables& tables)
{
    std::optional<Json> table = ParseJsonObject(text);
    if (!table) throw Bad{std::string(kGoldFile) + ": not a JSON object"};
    const auto pf = table->find("pf");
    // A section for this platform replaces the whole table and is not merged with it, so the
    // offers beside "pf" are then left out.
    if (pf != table->end() && pf->is_object() && pf->contains(kPayPlatform)) {
        // The iterator pf points into the table, so the section is copied out before the
        // assignment destroys what it lies in.
        const Json own = (*pf)[kPayPlatform];
        table = own;
    }
    if (!table->is_object()) throw Bad{std::string(kGoldFile) + ": pf." + kPayPlatform + " is not an object"};
    for (const auto& [id, entry] : table->items()) {
        // Without a section for this platform the "pf" key is still in the table, and it is not an
        // offer.
        if (id == "pf") continue;
        const std::string where = std::string(kGoldFile) + ": \"" + id + "\"";
        if (!entry.is_array()) throw Bad{where + " must be an array"};
        // An entry [6, 60] becomes price 6 and gold 60, and is not hidden.
        tables.gold[id] = GoldOffer{WholeAt(entry, 0, where), WholeAt(entry, 1, where), HiddenHere(entry)};
    }
}

void ReadVouchers(std::string_view text, PayTables& tables)
{
    const std::optional<Json> table = ParseJsonObject(text);
    if (!table) throw Bad{std::string(kVoucherFile) + ": not a JSON object"};
    for (const auto& [id, entry] : table->items()) {
        const std::string where = std::string(kVoucherFile) + ": \"" + id + "\"";
        if (!entry.is_object()) throw Bad{where + " must be an object"};
        const auto c = entry.find("cnValue");
        if (c == entry.end() || !c->is_array()) throw Bad{where + ".cnValue must be an array"};
        VoucherProduct product;
        product.yuan = WholeAt(*c, 0, where + ".cnValue");
        product.vouchers = WholeAt(*c, 1, where + ".cnValue");
        // A cnValue of [6, 60, 0, 0, 0, 0, 1] gives yuan 6, vouchers 60 and a first bonus. Unlike
        // the two amounts, a missing or non-integer element 6 is no error and means no bonus.
        product.firstBonus = c->size() > 6 && (*c)[6].is_number_integer() && (*c)[6].get<std::int64_t>() != 0;
        // The award is optional, but once present it must be well formed throughout.
        const auto award = entry.find("award");
        if (award != entry.end()) {
            if (!award->is_object()) throw Bad{where + ".award must be an object"};
            for (const auto& [merge, grant] : award->items()) {
                const std::string at = where + ".award." + merge;
                if (!grant.is_object()) throw Bad{at + " must be an object of wallet amounts"};
                for (const auto& [field, amount] : grant.items()) {
                    // A misspelt field refuses both tables, so the mistake shows at load and not
                    // as a grant that lacks an amount.
                    if (!IsWalletField(field)) throw Bad{at + "." + field + " is not a wallet field"};
                    if (!amount.is_number_integer() || amount.get<std::int64_t>() < 0)
                        throw Bad{at + "." + field + " must be a whole number of 0 or more"};
                    // The merge key enters the map only here, so an empty grant object leaves no
                    // entry for its merge count.
                    product.award[merge][field] = amount.get<std::int64_t>();
                }
            }
        }
        tables.vouchers[id] = std::move(product);
    }
}

// None means the file could not be opened. An empty file gives an empty text, which the JSON parse
// refuses later.
std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PayTables ParsePayTables(std::string_view goldText, std::string_view voucherText)
{
    PayTables tables;
    try {
        // Gold is read first, so when both texts are broken the error names the gold file.
        ReadGold(goldText, tables);
        ReadVouchers(voucherText, tables);
    } catch (const Bad& bad) {
        // Offers read before the failure are cleared, so an error comes with empty maps.
        tables = PayTables{};
        tables.error = bad.what;
    }
    return tables;
}

std::shared_ptr<const PayTables> LoadPayTables(const std::filesystem::path& folder)
{
    const std::optional<std::string> gold = ReadFile(folder / kGoldFile);
    const std::optional<std::string> vouchers = ReadFile(folder / kVoucherFile);
    auto tables = std::make_shared<PayTables>();
    if (!gold || !vouchers) {
        // When both files are missing, the gold file is the one named.
        tables->error = (folder / (gold ? kVoucherFile : kGoldFile)).string() + " cannot be read";
    } else {
        *tables = ParsePayTables(*gold, *vouchers);
    }
    if (!tables->usable()) ServerLog::Line("pay tables refused, nothing is sold: " + tables->error);
    // The pointer is not null even after a refusal; the reason is in error.
    return tables;
}

}  // namespace gameserver
