/*
 * Supplies the sample messages and edge values from which the table script mutator builds its
 * mutants, and hands them out as read-only views. A key with several variants takes several
 * neighbouring rows in kShapes, and that grouping lets the rows of one key be returned as a single
 * range. The mutator inserts rows as new lines, gives a line another text of its own key, and puts
 * edge values over numbers or quoted texts. Nothing here changes at run time, so the calls can
 * come in any order.
 */
#include "TableMessageShapes.h"

#include <algorithm>

namespace fuzz {
namespace {

// Texts as a server sends them at a table of three (Bob in seat 0, the user
// Alice in seat 1, Carol in seat 2), a few variants for the keys whose text
// decides much. Keep the keys in ascending order: the lookup relies on it.
constexpr TableMessageShape kShapes[] = {
    {58, "1 [1] 301"},
    {58, "0 [1,2] 302"},
    {59, "1 [0,2] 410"},
    {60, "2 [1] 411"},
    {61, "0 [0] 412"},
    {70, R"({"NO":2,"roomparam":{"name":"Normal","bet_min":100,"bet_max":5000,"enter_min":1000,)"
         R"("enter_max":500000,"vip":0,"chips":[100,500,1000]}})"},
    {70, R"({"NO":3,"roomparam":{"name":"High","bet_min":1000,"bet_max":50000,"enter_min":50000,)"
         R"("enter_max":5000000,"vip":1,"chips":[1000,5000,10000]}})"},
    {71, "-1"},
    {71, "1"},
    {71, "2"},
    {72, R"([{"userid":"bob77@an","nick":"Bob","photo_url":"http://img.example.com/p/bob77.jpg",)"
         R"("accessory":"","gender":"m","level":8,"cmoney":80000},{"userid":"alice01@an","nick":"Alice",)"
         R"("photo_url":"http://img.example.com/p/alice01.jpg","accessory":"C-100231","gender":"f",)"
         R"("level":12,"cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"",)"
         R"("accessory":"","gender":"f","level":3,"cmoney":30000}])"},
    {72, R"([null,{"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f",)"
         R"("level":12,"cmoney":250000},{"userid":"","nick":"","photo_url":"","accessory":"",)"
         R"("gender":"","level":0,"cmoney":0}])"},
    {72, R"([{"userid":"","nick":"","photo_url":"","accessory":"","gender":"","level":0,"cmoney":0},)"
         R"({"userid":"","nick":"","photo_url":"","accessory":"","gender":"","level":0,"cmoney":0},)"
         R"({"userid":"","nick":"","photo_url":"","accessory":"","gender":"","level":0,"cmoney":0}])"},
    {73, ""},
    {74, "C-100231"},
    {75, "[1]"},
    {75, "[0]"},
    {76, ""},
    {77, "0 79500"},
    {77, "2 29800"},
    {78, ""},
    {79, ""},
    {80, ""},
    {81, "0 500"},
    {81, "1 1000"},
    {81, "2 200"},
    {82, "0 0 15"},
    {82, "1 0 15"},
    {82, "1 1 15"},
    {82, "1 0"},
    {83, "312"},
    {84, R"(["2T",["2T"],[10,0],0,0,311])"},
    {84, R"(["14",["3T","14"],[14,0],1,0,306])"},
    {84, R"(["26",["3T","14","26"],[20,0],1,0,303])"},
    {84, R"(["23",["48","23"],[11,0],1,1,302])"},
    {84, R"(["4K",["1Q","35","4K"],[25,0],2,0,302])"},
    {85, R"(["21",["21"],[11,1],0,308])"},
    {85, R"(["47",["21","47"],[18,8],1,302])"},
    {85, R"(["4T",["29","4T"],[19,0],0,300])"},
    {86, "[304]"},
    {87, "10"},
    {88, "1 500"},
    {89, "1 1500"},
    {90, ""},
    {91, "1"},
    {92, "1 0"},
    {92, "1 1"},
    {93, "1"},
    {94, "1"},
    {95, "0 0 win 1000 80500"},
    {95, "1 0 win 2000 250500"},
    {95, "2 0 bust 0 29800"},
    {95, "1 1 surrender 500 249500"},
    {95, "0 0 blackjack 1250 80750"},
    {95, "0 0 push 500 80000"},
    {95, "1 0 5dragon 2000 252000"},
    {96, ""},
    {97, R"({"maxcardnum":312,"cardnum":"281","players":[{"pos":0,"double":0,"surrender":0,"split":0,)"
         R"("bet":500,"cardset":[{"score":[19,0],"cardlist":["2T","39"],"stand":1,"state":""}]},)"
         R"({"pos":1,"double":0,"surrender":0,"split":1,"bet":1000,"cardset":[{"score":[18,0],)"
         R"("cardlist":["38","1J"],"stand":1,"state":""},{"score":[11,0],"cardlist":["48","23"],)"
         R"("stand":0,"state":""}]}],"dealer":{"score":[9,0],"cardlist":["29"]}})"},
    {97, R"({"maxcardnum":312,"cardnum":"200","players":[null,{"pos":2,"double":1,"surrender":0,)"
         R"("split":0,"bet":400,"cardset":[{"score":[25,0],"cardlist":["1Q","35","4K"],"stand":1,)"
         R"("state":"bust"}]}],"dealer":null})"},
    {98, R"({"betlimit":3000,"reason":"Lv.12: max bet 3,000"})"},
    {99, "5000"},
    {100, ""},
    {101, ""},
    {102, "20000"},
    {103, "1,000"},
    {104, ""},
    {105, ""},
    {106, ""},
    {107, ""},
    {108, "1"},
    {108, "0"},
    {109, ""},
    {110, "1 30"},
    {111, "1"},
    {112, ""},
    {113, "%5B%7B%22icon%22%3A%22a01%22%2C%22name_en%22%3A%22First+win%22%7D%5D"},
    {114, R"([2,"good luck"])"},
    {115, R"([1,"mood_03"])"},
    {116, R"([0,"em_cat01"])"},
    {117, R"(["0","s_tomato","2"])"},
    {118, R"([{"itemid":"em_cat01","description":"Cat faces","expire":86400,"backpack":"e"}])"},
    {119, R"([{"itemid":"s_tomato","count":5,"description":"Tomato","backpack":"u"}])"},
    {120, R"(["s_tomato",4])"},
    {121, ""},
    {122, ""},
    {123, ""},
    {124, ""},
    {125, ""},
    {126, ""},
    {127, ""},
    {128, R"({"userid":"bob77@an","game_info":{"best_win":12000,"win":6,"today_round":4,)"
          R"("today_win":3000},"max_cmoney":90000,"bonus":0,"accessory":"C-2","level":9})"},
    {129, R"([{"serial":"ev01","number":2},{"serial":"0","number":0},{"serial":"","number":1}])"},
    {130, "Tip of the day"},
    {131, R"({"res":{"success":1,"target_userid":"bob77@an","msg":""}})"},
    {131, R"({"res":{"success":0,"msg":"Try+again"}})"},
    {132, R"({"msg":"Maintenance+at+05%3A00"})"},
    {133, R"({"show_type":"0","name":"Chips","count":"2","unit":"bags"})"},
    {134, R"({"FreePlay_1":3,"SlotPromote":1,"EventEndTime":"2026-12-31","SystemTime":"2026-12-25",)"
          R"("EventStartTime":"2026-12-20"})"},
    {135, R"({"v":"123456789"})"},
    {136, ""},
    {137, "0 3 3 3 5000 2 0"},
    {138, R"({"FreePlay_1":2})"},
    {139, "1"},
    {140, "249000"},
    {141, "249500"},
    {142, ""},
    {143, ""},
    {144, ""},
    {145, ""},
    {146, "1 5000"},
    {147, "1 30"},
    {147, "-1 0"},
    {148, ""},
    {149, ""},
    {150, "1 10000 500 2000 30000"},
};

// Put over a number found in a text, so "1 500" can become "1 -1" or "1 null". The list covers
// both ends of the signed 32-bit and 64-bit ranges, one step past the 32-bit maximum, a number too
// long for 64 bits, fractions, and JSON values of other types. No entry holds a blank, so a
// blank-separated text keeps its count of fields.
constexpr std::string_view kEdgeNumbers[] = {
    "0",
    "-1",
    "1",
    "2",
    "3",
    "4",
    "-2147483648",
    "2147483647",
    "2147483648",
    "-9223372036854775808",
    "9223372036854775807",
    "99999999999999999999",
    "1e308",
    "-0.5",
    "3.5",
    "null",
    "\"1\"",
    "true",
    "[]",
    "{}",
};

constexpr std::string_view kEdgeTexts[] = {
    "",        "-1",           "1",        "11",         "5Z",       "%",       "%zz",
    "\\u0000", "\xe4\xb8\xad", "\xff\xfe", "alice01@an", "push win", "mood_99", "../../etc/passwd",
};

} // namespace

// The mutator draws a row from this range, not a key, so variants add weight: key 95 with seven
// rows comes up about seven times as often as key 74 with one.
std::span<const TableMessageShape> tableMessageShapes()
{
    // The array and its literals have static storage, so the views stay valid for the whole run.
    return kShapes;
}

// A binary search finds the key's first row and a scan walks to the end of its group, so key 71
// gives three rows. Key 57 lands on the first row of 58 and key 151 on the end of the array; both
// give an empty span.
std::span<const TableMessageShape> tableMessageShapesOf(int key)
{
    const auto byKey = [](const TableMessageShape& shape, int wanted) { return shape.key < wanted; };
    const TableMessageShape* first = std::lower_bound(std::begin(kShapes), std::end(kShapes), key, byKey);
    const TableMessageShape* last = first;
    // The end test must come first: past the last row there is no key to read.
    while (last != std::end(kShapes) && last->key == key)
        ++last;
    return {first, last};
}

// Neither this list nor edgeTexts() may become empty, since the mutator's pick reads element 0
// even then.
std::span<const std::string_view> edgeNumbers()
{
    return kEdgeNumbers;
}

std::span<const std::string_view> edgeTexts()
{
    return kEdgeTexts;
}

} // namespace fuzz
