/*
 * Checks the queue that keeps unsent server writes in a file across restarts. Add numbers an item,
 * Remove and CountAttempt find it again by that number, and Save and Load carry the queue through
 * the file, so a restart is played by loading a second box from the same path. The other tests put
 * damaged text in the file before Load, or fill the queue to its limit to see what gives way.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "sdk/PrivateFile.h"
#include "sdk/ServiceOutbox.h"
#include "tests/support/TestWorld.h"

using sdk::ServiceOutbox;

namespace {

// Leaves seq unset, since Add assigns the number and returns it.
ServiceOutbox::Item Request(std::string path, std::string body = R"({"score":5})") {
    ServiceOutbox::Item i;
    i.kind = ServiceOutbox::Kind::Request;
    i.deviceId = "dev";
    i.method = "POST";
    i.path = std::move(path);
    i.body = std::move(body);
    return i;
}

// An event has no method or path, unlike a request; only its kind, device and body are filled in.
ServiceOutbox::Item Event(std::string body) {
    ServiceOutbox::Item i;
    i.kind = ServiceOutbox::Kind::Event;
    i.deviceId = "dev";
    i.body = std::move(body);
    return i;
}

class ServiceOutboxTest : public voltrun::WorldTest {
  protected:
    std::filesystem::path file() const { return tw.dataDir() / "services-queue.json"; }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test calls Load.
    void WriteRaw(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
};

} // namespace

TEST_F(ServiceOutboxTest, WritesWaitingForTheServerComeBackInOrderAfterARestart) {
    {
        ServiceOutbox box(file());
        EXPECT_EQ(box.Load(), "");
        box.Add(Request("/v1/leaderboards/b1/scores"));
        box.Add(Event(R"({"name":"level_up","timeMs":1,"params":{"level":2}})"));
        const std::uint64_t third = box.Add(Request("/v1/achievements/a1", R"({"op":"unlock"})"));
        // Numbering starts at 1 in a new queue, so this takes out the first score and leaves the
        // event in front of the achievement.
        box.Remove(1);
        box.CountAttempt(third);
        ASSERT_TRUE(box.Save());
    }
    EXPECT_TRUE(sdk::PrivateFile::IsOwnerOnly(file())) << "the queue names the player's device";
    ServiceOutbox again(file());
    EXPECT_EQ(again.Load(), "");
    ASSERT_EQ(again.items().size(), 2u);
    EXPECT_EQ(again.items()[0].kind, ServiceOutbox::Kind::Event);
    EXPECT_EQ(again.items()[0].body, R"({"name":"level_up","timeMs":1,"params":{"level":2}})");
    EXPECT_EQ(again.items()[1].path, "/v1/achievements/a1");
    EXPECT_EQ(again.items()[1].attempts, 1);
    // New items continue the order rather than reusing a number still in the file.
    const std::uint64_t last = again.items()[1].seq;
    EXPECT_GT(again.Add(Request("/v1/x")), last);
}

// The JSON breaks off inside the items array, so no entry can be recovered. Load reports it and
// moves on with an empty queue, and the old content stays under another name.
TEST_F(ServiceOutboxTest, AFileThatIsNotAQueueIsKeptAsideAndTheQueueStartsEmpty) {
    WriteRaw("{\"version\": 1, \"items\": [");
    ServiceOutbox box(file());
    EXPECT_NE(box.Load().find("damaged"), std::string::npos);
    EXPECT_TRUE(box.empty());
    // Only the start of the new name is fixed, so the folder is searched for a file beginning with
    // that prefix.
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(tw.dataDir()))
        keptAside = keptAside || e.path().filename().string().rfind("services-queue.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(ServiceOutboxTest, DamagedEntriesAreLeftOutAndTheRestKept) {
    // Entries whose path could reach another route, an unknown method, a repeated number, missing fields or a
    // body that is no longer JSON.
    WriteRaw(R"({"version":1,"items":[
        {"seq":1,"kind":"request","deviceId":"d","method":"POST","path":"/v1/leaderboards/b/scores","body":"{}"},
        {"seq":2,"kind":"request","deviceId":"d","method":"DELETE","path":"/v1/x","body":"{}"},
        {"seq":3,"kind":"request","deviceId":"d","method":"POST","path":"http://elsewhere/v1","body":"{}"},
        {"seq":4,"kind":"request","deviceId":"d","method":"POST","path":"/v1/a b","body":"{}"},
        {"seq":1,"kind":"event","deviceId":"d","body":"{}"},
        {"seq":6,"kind":"event","deviceId":"d"},
        {"seq":7,"kind":"mystery","deviceId":"d","body":"{}"},
        {"seq":8,"kind":"event","deviceId":"d","body":"{\"name\":\"x\"}"},
        {"seq":9,"kind":"event","deviceId":"d","body":"nope"}
    ]})");
    ServiceOutbox box(file());
    // Of the nine entries only 1 and 8 survive. Those left out are 2, 3, 4, 6, 7, 9 and the second
    // one numbered 1, which makes seven.
    EXPECT_NE(box.Load().find("7 damaged"), std::string::npos);
    ASSERT_EQ(box.items().size(), 2u);
    EXPECT_EQ(box.items()[0].seq, 1u);
    EXPECT_EQ(box.items()[1].seq, 8u);
}

TEST_F(ServiceOutboxTest, AFullQueueLetsTheOldestEventsGoBeforeAnyScore) {
    ServiceOutbox box(file());
    box.Load();
    box.Add(Request("/v1/leaderboards/b/scores"));
    // Counting from 1 leaves room for the request, so the queue is now exactly full and the next
    // Add has to drop something. The request is the oldest item, yet event 1 goes in its place.
    for (std::size_t i = 1; i < ServiceOutbox::MAX_ITEMS; ++i) box.Add(Event("{\"n\":" + std::to_string(i) + "}"));
    std::size_t dropped = 0;
    box.Add(Event("{\"n\":\"last\"}"), &dropped);
    EXPECT_EQ(dropped, 1u);
    ASSERT_EQ(box.items().size(), ServiceOutbox::MAX_ITEMS);
    EXPECT_EQ(box.items()[0].kind, ServiceOutbox::Kind::Request) << "the score stays";
    EXPECT_EQ(box.items()[1].body, "{\"n\":2}") << "the oldest event went";
}
