// The plug-in as the host loads it, against the real keyring.
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "build_path.h"
#include "built_plugin.h"
#include "engine/store/secure_store.h"
#include "keyring_check.h"
#include "plugin_channel_fixture.h"
#include "secure_storage_plugin.h"

namespace {

class SecureStorageKeyringTest : public plugin_testing::PluginChannelFixture {
 protected:
  SecureStorageKeyringTest()
      : PluginChannelFixture(engine::kSecureStorageChannel, plugin_testing::Answers::fromWorkers) {}

  void SetUp() override {
    REQUIRE_SECRET_SERVICE();
    ASSERT_NO_FATAL_FAILURE(plugin_testing::registerBuiltPlugin(
        *registry, {quibs::testing::buildPath(QUIBS_PLUGIN_LIBRARY), "SecureStoragePluginRegisterWithRegistrar",
                    kSecureStorageRegistrationName}));
    registered = true;
  }

  void TearDown() override {
    if (registered) {
      for (const auto& key : {key1, key2}) {
        auto gone = store.remove(key);
        (void)settle(gone);
        (void)gone.error();
      }
    }
    PluginChannelFixture::TearDown();
  }

  engine::SecureStore store{hub.appMessenger()};
  bool registered = false;
  // Keys of this run only, so a developer's own keyring is left alone.
  const std::string key1 = "test.auth_token." + std::to_string(::getpid());
  const std::string key2 = "test.refresh_token." + std::to_string(::getpid());
};

TEST_F(SecureStorageKeyringTest, WriteReadOverwriteDelete) {
  EXPECT_EQ(finish(store.read(key1)), std::nullopt);
  finish(store.write(key1, "first"));
  EXPECT_EQ(finish(store.read(key1)), "first");
  finish(store.write(key1, "second ✓"));
  EXPECT_EQ(finish(store.read(key1)), "second ✓");
  finish(store.remove(key1));
  EXPECT_EQ(finish(store.read(key1)), std::nullopt);
  // Deleting what is not there is not an error.
  finish(store.remove(key1));
}

TEST_F(SecureStorageKeyringTest, KeysAreIndependentAndRequestsKeepTheirOrder) {
  // Not awaited one by one: the plug-in must run them in order.
  auto w1 = store.write(key1, "one");
  auto w2 = store.write(key2, std::string(4096, 'j'));
  auto r1 = store.read(key1);
  auto d2 = store.remove(key2);
  auto r2 = store.read(key2);
  finish(w1);
  finish(w2);
  finish(d2);
  EXPECT_EQ(finish(r1), "one");
  EXPECT_EQ(finish(r2), std::nullopt);
}

TEST_F(SecureStorageKeyringTest, ValueIsTheItemsSecretAndNowhereInTheClear) {
  const std::string value = "value-that-must-stay-secret-" + std::to_string(::getpid());
  finish(store.write(key1, value));

  // The keyring holds it as the secret of an item whose label and
  // attributes show only the key.
  GError* error = nullptr;
  GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(attributes, const_cast<char*>("key"), const_cast<char*>(key1.c_str()));
  GList* items = secret_service_search_sync(
      nullptr, nullptr, attributes,
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS | SECRET_SEARCH_UNLOCK), nullptr,
      &error);
  g_hash_table_unref(attributes);
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_EQ(g_list_length(items), 1u);
  auto* item = static_cast<SecretItem*>(items->data);
  gchar* label = secret_item_get_label(item);
  EXPECT_EQ(std::string(label).find(value), std::string::npos);
  g_free(label);
  GHashTable* stored = secret_item_get_attributes(item);
  GHashTableIter it;
  gpointer name = nullptr;
  gpointer text = nullptr;
  g_hash_table_iter_init(&it, stored);
  while (g_hash_table_iter_next(&it, &name, &text)) {
    EXPECT_EQ(std::string(static_cast<char*>(text)).find(value), std::string::npos) << static_cast<char*>(name);
  }
  g_hash_table_unref(stored);
  SecretValue* secret = secret_item_get_secret(item);
  ASSERT_NE(secret, nullptr);
  EXPECT_EQ(std::string(secret_value_get_text(secret)), value);
  secret_value_unref(secret);
  g_list_free_full(items, g_object_unref);

  // scripts/test names the private keyring's folder: its files are
  // encrypted, so the value is not in them.
  const char* folder = std::getenv("QUIBS_TEST_KEYRING_DIR");
  if (folder == nullptr) return;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str().find(value), std::string::npos) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
