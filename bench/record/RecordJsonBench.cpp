// The record against nlohmann::json in one process, on generated documents of the usual shapes: a
// numbers-heavy polygon list, a catalogue of many small objects with repeated keys, a social feed
// with long Unicode texts, and the game's own user record. Each benchmark times the record and
// nlohmann in turn on the same text; its time is the record's, and its counters say
//   speedup = nlohmann's time / the record's (above 1: the record is faster; speedup_best from
//   the fastest iteration of each, steadier on a loaded machine),
//   mem_ratio = the record's bytes / nlohmann's for a parsed document (below 1: the record is
//   smaller), with the bytes of each against the input (record_x_input, nlohmann_x_input).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "record/LogicData.h"
#include "record/RecordAllocator.h"

// Counting general allocation: the live bytes, as malloc hands them out.
namespace {
// Constant-initialised, so the count is ready for allocations made while other static objects are
// still being set up, among them those of Register below.
std::atomic<std::int64_t> gLiveBytes{0};

// Counts the block's usable size, not the size asked for, because the delete side can ask malloc
// for the same figure again. If a request for 20 bytes gets a block with 24 usable, 24 is added
// here and 24 subtracted later, so a matched pair leaves the total unchanged.
void* CountedNew(std::size_t bytes)
{
    // malloc(0) may return null, which the next line would take for a failure; asking for one byte
    // keeps a zero-sized new valid.
    void* block = std::malloc(bytes != 0 ? bytes : 1);
    if (block == nullptr) throw std::bad_alloc();
    // Relaxed order is enough: the counter is a plain sum, and no other data is published through
    // it.
    gLiveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void CountedDelete(void* block) noexcept
{
    // Deleting a null pointer is legal and was never counted, so it must leave the total alone.
    if (block == nullptr) return;
    // The size has to be read before the free, as the block may not be examined afterwards.
    gLiveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    std::free(block);
}
}  // namespace

// These replacements stand at global scope, as the language requires, and serve the whole program.
// That is how the allocations of both libraries reach one counter without either being told about
// it. Array and single forms share the same pair of functions, so new and delete stay matched.
void* operator new(std::size_t bytes)
{
    return CountedNew(bytes);
}
void* operator new[](std::size_t bytes)
{
    return CountedNew(bytes);
}
void operator delete(void* block) noexcept
{
    CountedDelete(block);
}
void operator delete[](void* block) noexcept
{
    CountedDelete(block);
}
// The compiler may call the sized forms instead of the plain ones, so they need replacing too. The
// size passed is ignored: what was added was the usable size, and only that may be taken off.
void operator delete(void* block, std::size_t) noexcept
{
    CountedDelete(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    CountedDelete(block);
}

namespace {

// A small fixed generator, so every run measures the same texts.
class Lcg {
public:
    // The state wraps modulo 2^32 by unsigned arithmetic. The low bits of such a generator repeat
    // after short cycles, so the lowest eight are dropped, which leaves a result from 0 to
    // 16,777,215.
    std::uint32_t Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }
    // The bound must be at least 1, since 0 would divide by zero; IdList passes most + 1 partly
    // for this, and so that most itself can come up.
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }
    // Dividing by 2^24, one more than the largest result of Next, gives a value from 0 up to but
    // not including 1.
    double Unit() { return static_cast<double>(Next()) / 16777216.0; }

private:
    // Each document builder starts its own generator from this seed, so a text does not depend on
    // which others were built before it. Adding or removing one draw inside a builder changes the
    // rest of that document, and with it the figures to compare against.
    std::uint32_t mState = 12345u;
};

std::string Num(std::int64_t value)
{
    return std::to_string(value);
}

// --- Polygons: a feature collection of country outlines, coordinates with 15 decimals ---------

void AppendCoordinate(std::string& out, double value)
{
    // The longest coordinate here has a sign, three digits, a point and 15 decimals, 20
    // characters, so 40 leaves room. to_chars writes no terminating zero; the length comes from
    // the returned end pointer.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 15);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// About 3.7 MB: 60 features of 1 to 8 rings, 88,000 points in all.
std::string PolygonsJson()
{
    Lcg random;
    std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
    for (int feature = 0; feature < 60; ++feature) {
        if (feature > 0) out += ",";
        out += "{\"type\":\"Feature\",\"properties\":{\"name\":\"Region " + Num(feature) + "\"},";
        out += "\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[";
        const std::uint32_t rings = 1 + random.Below(8);
        for (std::uint32_t ring = 0; ring < rings; ++ring) {
            if (ring > 0) out += ",";
            out += "[";
            // A ring starts at x from -141 to -52 and y from 41 to 83, then wanders by at most
            // 0.005 per axis and point. Neighbouring points stay close, yet their long decimals
            // differ, so each number must be read in full.
            double x = -141.0 + 89.0 * random.Unit();
            double y = 41.0 + 42.0 * random.Unit();
            // The first ring of a feature is the large one, 20 to 2,019 points; the others have 20
            // to 219.
            const std::uint32_t points = 20 + random.Below(ring == 0 ? 2000 : 200);
            for (std::uint32_t point = 0; point < points; ++point) {
                if (point > 0) out += ",";
                x += 0.01 * (random.Unit() - 0.5);
                y += 0.01 * (random.Unit() - 0.5);
                out += "[";
                AppendCoordinate(out, x);
                out += ",";
                AppendCoordinate(out, y);
                out += "]";
            }
            out += "]";
        }
        out += "]}}";
    }
    out += "]}";
    return out;
}

// --- Catalogue: events and performances of a ticket office, many small objects ---------------

const char* const kAreaWords[] = {"Arrière-scène", "Balcon", "Parterre", "Loge", "Corbeille", "Galerie"};
const char* const kSides[] = {"central", "jardin", "cour", "haut", "bas"};

// Writes 0 to most ids; a count of 0 gives the valid empty array [].
std::string IdList(Lcg& random, std::uint32_t most)
{
    std::string out = "[";
    const std::uint32_t count = random.Below(most + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0) out += ",";
        out += Num(300000000 + random.Below(50000000));
    }
    return out + "]";
}

// About 1 MB: name tables, 200 events and 1,200 performances with their prices and seat areas.
std::string CatalogueJson()
{
    Lcg random;
    std::string out = "{\"areaNames\":{";
    for (int i = 0; i < 40; ++i) {
        if (i > 0) out += ",";
        // Six words and five sides give 30 different pairs, so names repeat from the 31st on:
        // entry 31 is Balcon jardin, as entry 1 is. The ids, being the keys, stay unique.
        out += "\"" + Num(205705993 + i) + "\":\"" + kAreaWords[i % 6] + " " + kSides[i % 5] + "\"";
    }
    out += "},\"audienceSubCategoryNames\":{\"337100890\":\"Abonné\"},\"blockNames\":{},\"events\":{";
    for (int i = 0; i < 200; ++i) {
        if (i > 0) out += ",";
        // Ids advance by 4, and the id appears both as the member's key and as a number inside it.
        // The performances below rebuild ids with the same start, step and count of 200, so every
        // eventId names an event that exists; change them together.
        const std::string id = Num(138586341 + i * 4);
        out += "\"" + id + "\":{\"description\":null,\"id\":" + id + ",\"logo\":";
        out += random.Below(3) == 0 ? "\"/images/UE0AAAAACEKo6QAAAAZDSVRN\"" : "null";
        out += ",\"name\":\"Concert " + Num(random.Below(10000)) + "\",\"subTopicIds\":" + IdList(random, 4);
        out += ",\"subjectCode\":null,\"subtitle\":null,\"topicIds\":" + IdList(random, 3) + "}";
    }
    out += "},\"performances\":[";
    for (int i = 0; i < 1200; ++i) {
        if (i > 0) out += ",";
        out += "{\"eventId\":" + Num(138586341 + random.Below(200) * 4) + ",\"id\":" + Num(339887544 + i);
        out += ",\"logo\":null,\"name\":null,\"prices\":[";
        const std::uint32_t prices = 1 + random.Below(4);
        for (std::uint32_t p = 0; p < prices; ++p) {
            if (p > 0) out += ",";
            out += "{\"amount\":" + Num(10000 + random.Below(90000)) + ",\"audienceSubCategoryId\":337100890";
            out += ",\"seatCategoryId\":" + Num(338937295 + p) + "}";
        }
        out += "],\"seatCategories\":[";
        const std::uint32_t categories = 1 + random.Below(4);
        for (std::uint32_t c = 0; c < categories; ++c) {
            if (c > 0) out += ",";
            out += "{\"areas\":[";
            const std::uint32_t areas = 1 + random.Below(6);
            for (std::uint32_t a = 0; a < areas; ++a) {
                if (a > 0) out += ",";
                // Draws from the same 40 consecutive ids that the areaNames table was given above,
                // so each area can be looked up there.
                out += "{\"areaId\":" + Num(205705993 + random.Below(40)) + ",\"blockIds\":[]}";
            }
            out += "],\"seatCategoryId\":" + Num(338937295 + c) + "}";
        }
        // A time in milliseconds on a whole-minute grid. The offset reaches 99,999 * 60,000, about
        // 6 * 10^9, which is past 32 bits, so the LL suffix is needed to multiply in 64 bits.
        out += "],\"seatMapImage\":null,\"start\":" + Num(1372701600000LL + random.Below(100000) * 60000LL);
        out += ",\"venueCode\":\"PLEYEL_PLEYEL\"}";
    }
    out += "],\"seatCategoryNames\":{\"338937295\":\"1ère catégorie\",\"338937296\":\"2ème catégorie\"},";
    out += "\"subTopicNames\":{\"337184262\":\"Musique amplifiée\",\"337184263\":\"Musique symphonique\"},";
    out += "\"topicNames\":{\"107888604\":\"Activité\",\"324846098\":\"Type de public\"},";
    out += "\"venueNames\":{\"PLEYEL_PLEYEL\":\"Salle Pleyel\"}}";
    return out;
}

// --- Feed: statuses of a social network, long texts in many scripts ---------------------------

// Pieces of text: Japanese, emoji, Cyrillic, ASCII, and the escapes the writer has to keep.
const char* const kPieces[] = {
    "名前:",        "前田あゆみ", "第一印象:", "なんか怖っ！", "今の印象:",       "とりあえずキモい。",
    "噛み合わない", "😋",          "✨✨",        "❤︎",       "привет",          "мир",
    " hello ",      " world ",    "\\n",       "\\\"",         "http://t.co/abc", " #夏 ",
    "\\u3042",      "\\/"};

// Joins pieces that are already in JSON form: an entry such as \\n is a backslash and a letter in
// the text, not a line break. The result can therefore go between quotes as it is, and a new piece
// with a bare quote or backslash would break the document.
std::string Sentence(Lcg& random, std::uint32_t pieces)
{
    std::string out;
    for (std::uint32_t i = 0; i < pieces; ++i) out += kPieces[random.Below(sizeof kPieces / sizeof kPieces[0])];
    return out;
}

// Appends one complete object, closing brace included, unlike the status lambda in FeedJson, which
// leaves its object open.
void AppendUser(std::string& out, Lcg& random, std::int64_t id)
{
    out += "{\"id\":" + Num(id) + ",\"id_str\":\"" + Num(id) + "\",\"name\":\"" + Sentence(random, 2) + "\"";
    out += ",\"screen_name\":\"user" + Num(random.Below(100000)) + "\",\"location\":\"" + Sentence(random, 1) + "\"";
    out += ",\"description\":\"" + Sentence(random, 12) + "\",\"url\":null";
    out += ",\"entities\":{\"description\":{\"urls\":[]}},\"protected\":false";
    out += ",\"followers_count\":" + Num(random.Below(5000)) + ",\"friends_count\":" + Num(random.Below(5000));
    // Starting at 10 keeps the seconds at two digits, 10 to 59, without padding.
    out += ",\"listed_count\":" + Num(random.Below(50)) +
           ",\"created_at\":\"Fri Feb 08 02:30:" + Num(10 + random.Below(50)) + " +0000 2013\"";
    out += ",\"favourites_count\":" + Num(random.Below(10000)) + ",\"utc_offset\":null,\"time_zone\":null";
    out += ",\"geo_enabled\":" + std::string(random.Below(2) ? "true" : "false") + ",\"verified\":false";
    out += ",\"statuses_count\":" + Num(random.Below(100000)) + ",\"lang\":\"ja\"";
    out +=
        ",\"profile_background_color\":\"C0DEED\",\"profile_background_image_url\":"
        "\"http://abs.twimg.com/images/themes/theme1/bg.png\",\"profile_background_tile\":false";
    out += ",\"profile_image_url\":\"http://pbs.twimg.com/profile_images/" + Num(random.Next()) + "/normal.jpeg\"";
    out += ",\"profile_link_color\":\"0084B4\",\"profile_sidebar_fill_color\":\"DDEEF6\"";
    out += ",\"profile_text_color\":\"333333\",\"profile_use_background_image\":true,\"default_profile\":true";
    out += ",\"following\":false,\"follow_request_sent\":false,\"notifications\":false}";
}

// About 1.8 MB: 800 statuses, a fifth of them retweets carrying the original status.
std::string FeedJson()
{
    Lcg random;
    std::string out = "{\"statuses\":[";
    for (int i = 0; i < 800; ++i) {
        if (i > 0) out += ",";
        // Ids of this size exceed 2^53, so a reader that went through double would lose their last
        // digits; they exercise true 64-bit integers. Steps of 7919 keep them distinct, and the
        // retweeted id, 3 lower, cannot match another status.
        const std::int64_t id = 505874924095815681LL + i * 7919LL;
        // Writes a status without its closing brace, so that the caller can still append a
        // retweeted_status member. Each call must be followed by exactly one closing brace, as
        // both calls below are.
        auto status = [&](std::int64_t statusId) {
            out += "{\"metadata\":{\"result_type\":\"recent\",\"iso_language_code\":\"ja\"}";
            out += ",\"created_at\":\"Sun Aug 31 00:29:" + Num(10 + random.Below(50)) + " +0000 2014\"";
            out += ",\"id\":" + Num(statusId) + ",\"id_str\":\"" + Num(statusId) + "\"";
            out += ",\"text\":\"" + Sentence(random, 10 + random.Below(30)) + "\"";
            out +=
                ",\"source\":\"<a href=\\\"http://twitter.com/download/iphone\\\" rel=\\\"nofollow\\\">"
                "Twitter for iPhone</a>\",\"truncated\":false";
            out += ",\"in_reply_to_status_id\":null,\"in_reply_to_user_id\":null,\"user\":";
            AppendUser(out, random, 1186275104LL + random.Below(1000000));
            out += ",\"geo\":null,\"coordinates\":null,\"place\":null,\"contributors\":null";
            out += ",\"retweet_count\":" + Num(random.Below(100)) + ",\"favorite_count\":" + Num(random.Below(100));
            out +=
                ",\"entities\":{\"hashtags\":[],\"symbols\":[],\"urls\":[],\"user_mentions\":[{\"screen_name\":"
                "\"aym0566x\",\"name\":\"前田あゆみ\",\"id\":866260188,\"id_str\":\"866260188\",\"indices\":[0,9]}]}";
            out += ",\"favorited\":false,\"retweeted\":false,\"lang\":\"ja\"";
        };
        status(id);
        // Holds for i = 4, 9, up to 799, so 160 statuses carry a nested one and the text contains
        // 960 in all.
        if (i % 5 == 4) {
            out += ",\"retweeted_status\":";
            status(id - 3);
            out += "}";
        }
        out += "}";
    }
    out += "],\"search_metadata\":{\"completed_in\":0.087,\"max_id\":505874924095815681,\"query\":\"%E4%B8%80\"";
    out += ",\"refresh_url\":\"?since_id=505874924095815681&q=%E4%B8%80&include_entities=1\",\"count\":100}}";
    return out;
}

// --- The game's user record: profile fields, an item list and a map of campaign records ------

void AppendItem(std::string& out, Lcg& random, int index)
{
    out += "{\"id\":" + std::to_string(100000 + index);
    // Starting from 2^32 makes every uid need more than 32 bits.
    out += ",\"uid\":" + std::to_string(4294967296LL + random.Next());
    out += ",\"name\":\"item_" + std::to_string(random.Below(100000)) + "\"";
    out += ",\"desc\":\"A reward granted after the campaign step, with a longer description text\"";
    out += ",\"count\":" + std::to_string(random.Below(1000));
    // The part after the point is not padded: draws of 7 and 5 give 7.5, and 7 and 50 give 7.50.
    // Both are valid JSON, and the numbers vary in length.
    out += ",\"price\":" + std::to_string(random.Below(10000)) + "." + std::to_string(random.Below(100));
    out += ",\"rate\":0." + std::to_string(random.Below(1000));
    out += ",\"locked\":" + std::string(random.Below(2) ? "true" : "false");
    out += ",\"owner\":null";
    out += ",\"stars\":[" + std::to_string(random.Below(2)) + "," + std::to_string(random.Below(2)) + "," +
           std::to_string(random.Below(2)) + "]";
    out += ",\"attrs\":{\"atk\":" + std::to_string(random.Below(500)) +
           ",\"def\":" + std::to_string(random.Below(500)) + ",\"spd\":" + std::to_string(random.Below(100)) + "." +
           std::to_string(random.Below(10)) + ",\"tag\":\"t" + std::to_string(random.Below(50)) + "\"}";
    out += "}";
}

// About 3.5 MB.
std::string UserRecordJson()
{
    Lcg random;
    std::string out = "{\"uid\":8589934592,\"uname_\":\"player_one\",\"level\":37,\"coin\":1234567,";
    out += "\"voucher\":250,\"vip\":false,\"lastLogin\":1700000000123,\"ratio\":0.75,";
    out += "\"items\":[";
    for (int i = 0; i < 12000; ++i) {
        if (i > 0) out += ",";
        AppendItem(out, random, i);
    }
    out += "],\"campaigns\":{";
    for (int i = 0; i < 3000; ++i) {
        if (i > 0) out += ",";
        out += "\"c" + std::to_string(i) + "\":{\"star_1\":" + std::to_string(random.Below(2)) +
               ",\"star_2\":" + std::to_string(random.Below(2)) + ",\"star_3\":" + std::to_string(random.Below(2)) +
               ",\"best\":" + std::to_string(random.Below(100000)) + ",\"note\":\"\\u5173\\u5361 " + std::to_string(i) +
               "\"}";
    }
    out += "}}";
    return out;
}

enum class Shape { Polygons, Catalogue, Feed, UserRecord };

// The first call builds all four documents, whichever shape it asks for, and later calls only pick
// one. The returned reference stays valid until the program ends. Callers fetch the text before
// they start timing or counting, otherwise the building would be measured too.
const std::string& Text(Shape shape)
{
    static const std::string polygons = PolygonsJson();
    static const std::string catalogue = CatalogueJson();
    static const std::string feed = FeedJson();
    static const std::string user = UserRecordJson();
    switch (shape) {
        case Shape::Polygons:
            return polygons;
        case Shape::Catalogue:
            return catalogue;
        case Shape::Feed:
            return feed;
        case Shape::UserRecord:
            // Leaves the switch for the return below, so the function also ends in a return for
            // compilers that do not treat the cases as complete.
            break;
    }
    return user;
}

// The record parses as nlohmann does: without the line and position of each value, which
// nlohmann never keeps.
std::shared_ptr<LogicData> ParseRecord(const std::string& text)
{
    // Built once and kept static, so parse gets a pointer to settings that outlive the call, and
    // repeated parses do not pay for setting them up.
    static const JsonLoadSettings settings = [] {
        JsonLoadSettings bare;
        bare.lineInfoHandling = JsonLoadSettings::LineInfoHandling::Ignore;
        return bare;
    }();
    return LogicData::parse(text, &settings);
}

// --- Timing the pair ---------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& work)
{
    // A steady clock cannot jump back when the system time is adjusted. Only the call itself lies
    // between the two readings, so objects the caller declares outside its lambda are destroyed
    // after the time is taken.
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration times the record's step, then nlohmann's; both answer their own seconds, so a
// step can prepare its input untimed.
template <class RecordStep, class NlohmannStep>
void RunPair(benchmark::State& state, Shape shape, RecordStep recordStep, NlohmannStep nlohmannStep)
{
    double record = 0.0;
    double nlohmann = 0.0;
    // Larger than any real time, so the first iteration always replaces it.
    double recordBest = 1e30;
    double nlohmannBest = 1e30;
    for (auto _ : state) {
        // Both steps run in the same iteration, so a slow spell of the machine tends to touch both
        // sides and not just one.
        const double recordSeconds = recordStep();
        const double nlohmannSeconds = nlohmannStep();
        record += recordSeconds;
        nlohmann += nlohmannSeconds;
        recordBest = std::min(recordBest, recordSeconds);
        nlohmannBest = std::min(nlohmannBest, nlohmannSeconds);
        // Reports the record's seconds alone as the iteration's time. This works together with
        // UseManualTime in Register; without it the benchmark's own clock would also count
        // nlohmann's step and the untimed preparation.
        state.SetIterationTime(recordSeconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["record_ms"] = record / iterations * 1e3;
    state.counters["nlohmann_ms"] = nlohmann / iterations * 1e3;
    // The ratio of the sums, not the mean of the ratios, so long iterations weigh more. With
    // record times of 1 and 3 ms against 4 and 6 ms, it is 10 / 4 = 2.5, where the mean of 4 and 2
    // would be 3.
    state.counters["speedup"] = nlohmann / record;
    // The best of each: on a shared machine the steadier figure.
    state.counters["speedup_best"] = nlohmannBest / recordBest;
    // Counts the input text for every step, so for printing and freeing the rate still refers to
    // the document's source size, not to the bytes written or released.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Text(shape).size()));
}

void Parse(benchmark::State& state, Shape shape)
{
    // Fetched first, so the documents exist before the first iteration is timed.
    const std::string& text = Text(shape);
    RunPair(
        state, shape,
        [&] {
            // Declared outside the timed lambda, so the parsed document is released only after the
            // seconds are taken; Free measures that cost separately.
            std::shared_ptr<LogicData> record;
            const double seconds = Seconds([&] { record = ParseRecord(text); });
            benchmark::DoNotOptimize(record.get());
            return seconds;
        },
        [&] {
            // Starts as a null value, so the timed assignment only moves the parsed document in
            // and has no earlier one to destroy.
            nlohmann::json json;
            const double seconds = Seconds([&] { json = nlohmann::json::parse(text); });
            benchmark::DoNotOptimize(json);
            return seconds;
        });
}

void Print(benchmark::State& state, Shape shape, bool indented)
{
    // Both documents are parsed once, outside the timing, and the same two are then printed in
    // every iteration.
    const auto record = ParseRecord(Text(shape));
    const auto json = nlohmann::json::parse(Text(shape));
    const Formatting formatting = indented ? Formatting::Indented : Formatting::None;
    // Parses the text a second time with the default settings and requires the same output, so the
    // speed of ParseRecord's settings is not bought with a different result. On a mismatch the
    // function returns before RunPair and reports no times.
    if (record->ToString(formatting) != LogicData::parse(Text(shape))->ToString(formatting)) {
        state.SkipWithError("the record's text differs from the text of its eager read");
        return;
    }
    RunPair(
        state, shape,
        [&] {
            // The string lives outside the timed lambda: producing the text is timed, freeing it
            // is not.
            std::string text;
            const double seconds =
                Seconds([&] { text = record->ToString(indented ? Formatting::Indented : Formatting::None); });
            benchmark::DoNotOptimize(text.data());
            return seconds;
        },
        [&] {
            std::string text;
            // An indent of 2 puts the members on lines of their own; dump without an argument
            // writes everything on one line.
            const double seconds = Seconds([&] { text = indented ? json.dump(2) : json.dump(); });
            benchmark::DoNotOptimize(text.data());
            return seconds;
        });
}

void PrintCompact(benchmark::State& state, Shape shape)
{
    Print(state, shape, false);
}

void PrintIndented(benchmark::State& state, Shape shape)
{
    Print(state, shape, true);
}

void Free(benchmark::State& state, Shape shape)
{
    const std::string& text = Text(shape);
    RunPair(
        state, shape,
        [&] {
            // A fresh document for each iteration, parsed before the clock starts; only the reset
            // is timed.
            auto record = ParseRecord(text);
            return Seconds([&] { record.reset(); });
        },
        [&] {
            // Kept behind a pointer so that reset destroys the whole value at a chosen moment,
            // just as the record's reset drops the pointer to its document.
            auto json = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
            return Seconds([&] { json.reset(); });
        });
}

// What a parsed document holds: live general allocation after the parse minus before, less the
// record pool's free blocks (taken from general allocation earlier, reused by this parse).
std::int64_t HeldBytes()
{
    // Taking blocks from the pool does not raise the live bytes, but it lowers the free ones. If a
    // parse reuses 6 MB from the pool and gets 2 MB more from malloc, the live count rises by 2
    // and the free count falls by 6, so the difference grows by the full 8.
    return gLiveBytes.load(std::memory_order_relaxed) - static_cast<std::int64_t>(RecordPool::FreeBytes());
}

void Memory(benchmark::State& state, Shape shape)
{
    const std::string& text = Text(shape);
    std::int64_t record = 0;
    std::int64_t nlohmann = 0;
    for (auto _ : state) {
        {
            // Each side is measured in its own block: the document is still alive at the second
            // reading and is destroyed at the closing brace, so the next reading starts without
            // it. The input text already exists and is in both readings, so it cancels out.
            const std::int64_t before = HeldBytes();
            auto parsed = ParseRecord(text);
            record = HeldBytes() - before;
        }
        {
            const std::int64_t before = HeldBytes();
            auto parsed = nlohmann::json::parse(text);
            nlohmann = HeldBytes() - before;
        }
    }
    const double input = static_cast<double>(text.size());
    state.counters["record_x_input"] = static_cast<double>(record) / input;
    state.counters["nlohmann_x_input"] = static_cast<double>(nlohmann) / input;
    // For an input of 2 MB, a record of 3 MB and an nlohmann document of 6 MB give 1.5, 3 and a
    // ratio of 0.5.
    state.counters["mem_ratio"] = static_cast<double>(record) / static_cast<double>(nlohmann);
}

// Crosses the four shapes with the four steps and adds one memory run per shape, 20 benchmarks
// with names such as Parse/Polygons. A new step needs only the common signature and a row in the
// table.
void Register()
{
    const std::pair<const char*, Shape> shapes[] = {{"Polygons", Shape::Polygons},
                                                    {"Catalogue", Shape::Catalogue},
                                                    {"Feed", Shape::Feed},
                                                    {"UserRecord", Shape::UserRecord}};
    const std::pair<const char*, void (*)(benchmark::State&, Shape)> steps[] = {
        {"Parse", Parse}, {"PrintCompact", PrintCompact}, {"PrintIndented", PrintIndented}, {"Free", Free}};
    for (const auto& [shapeName, shape] : shapes) {
        for (const auto& [stepName, step] : steps) {
            // The shape is passed on as the extra argument after the state. The temporary name may
            // end with this statement because the library keeps its own copy.
            benchmark::RegisterBenchmark((std::string(stepName) + "/" + shapeName).c_str(), step, shape)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        // One iteration is enough, as the result is a size and not a time; more would only
        // overwrite the same two figures.
        benchmark::RegisterBenchmark((std::string("Memory/") + shapeName).c_str(), Memory, shape)->Iterations(1);
    }
}

// The comma expression runs Register while static objects are initialised, so the benchmarks are
// known before main starts. Register must not call Text, or every start of the program, even one
// that runs none of these, would build all the documents.
const bool kRegistered = (Register(), true);

}  // namespace
