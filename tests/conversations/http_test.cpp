// One exchange with a real server: what goes out, what counts as an answer, and how failures are told.

#include "zelnor/platform/http.h"

#include "zelnor/platform/failure.h"
#include "zelnor/standin/local_gateway.h"

#include <array>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "conversations/certificates.h"
#include "support/recording_host.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelnor::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kUser = "635-A123";
constexpr const char* kPassword = "open sesame";

/// A gateway that does as it is told.
class HttpTest : public testing::Test {
 protected:
  void Start(const String& scenario, bool tls = false) {
    standin::GatewayOptions options;
    options.scenario = scenario;
    if (tls) {
      MakeCertificates(folder_.Path(), {});
      options.certificate = folder_.At("server.pem");
      options.key = folder_.At("server-key.pem");
      trust_.emplace("SSL_CERT_FILE", folder_.At("authority.pem"));
    }
    gateway_ = std::make_unique<standin::LocalGateway>(options);
    gateway_->Start();
  }

  HttpMessage Message() const {
    return {.method = "POST",
            .url = gateway_->url() + "/submission",
            .user = kUser,
            .password = kPassword,
            .headers = {{"Content-type", "text/xml"}},
            .body = "<a/>",
            .connect_timeout = 5000,
            .stall_timeout = 5000};
  }

  // The error that an exchange ends with; its number 0 when it ends well.
  static std::pair<Long, String> ErrorOf(const HttpMessage& message) {
    try {
      ExchangeHttp(message);
    } catch (const RuntimeError& error) {
      return {error.Number(), error.Description()};
    }
    return {0, ""};
  }

  TemporaryFolder folder_;
  std::optional<ScopedEnvironment> trust_;
  std::unique_ptr<standin::LocalGateway> gateway_;
};

/// A server on loopback that answers the first request with fixed bytes, whatever it asks.
class BytesServer {
 public:
  explicit BytesServer(String bytes) : bytes_(std::move(bytes)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("no server");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Answer(); });
  }
  BytesServer(const BytesServer&) = delete;
  BytesServer& operator=(const BytesServer&) = delete;
  ~BytesServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }

  HttpMessage Message() const {
    return {.method = "POST",
            .url = "http://127.0.0.1:" + std::to_string(port_) + "/",
            .user = {},
            .password = {},
            .headers = {},
            .body = "<a/>",
            .connect_timeout = 5000,
            .stall_timeout = 5000};
  }

 private:
  void Answer() const {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::array<char, 4096> request{};
    if (recv(client, request.data(), request.size(), 0) > 0) {
      send(client, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
    }
    shutdown(client, SHUT_WR);
    while (recv(client, request.data(), request.size(), 0) > 0) {
    }
    close(client);
  }

  String bytes_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpTest, AnAnswerWithTrailersIsWhole) {
  const BytesServer server(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTrailer: X-A\r\n\r\n6\r\nanswer\r\n0\r\nX-A: "
      "b\r\n\r\n");
  EXPECT_EQ(ExchangeHttp(server.Message()).body, "answer");
}

TEST_F(HttpTest, AServerThatSpeaksNoHttpIsNoBadAddress) {
  const BytesServer server("SSH-2.0-Server\r\n");
  EXPECT_EQ(ErrorOf(server.Message()).first, kHttpNoConnection);
}

TEST_F(HttpTest, AHeaderThatBreaksOffIsNoAnswer) {
  const BytesServer server("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nX-A: b");
  EXPECT_EQ(ErrorOf(server.Message()).first, kHttpNoConnection);
}

TEST_F(HttpTest, NoProxyOfAllHostsIsHeardBesideTheProxyOfOthers) {
  const BytesServer server("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nanswer");
  const ScopedEnvironment proxy("http_proxy", "http://127.0.0.1:9/");
  const ScopedEnvironment none("no_proxy", "*");
  EXPECT_EQ(ExchangeHttp(server.Message()).body, "answer");
}

TEST_F(HttpTest, NoAddressOfThisMachineIsAskedThroughAProxy) {
  const auto proxied = [](const String& url) {
    const BytesServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nproxy");
    const ScopedEnvironment proxy("http_proxy", server.Message().url);
    HttpMessage message = server.Message();
    message.url = url;
    try {
      return ExchangeHttp(message).body == "proxy";
    } catch (const RuntimeError&) {
      return false;
    }
  };
  EXPECT_TRUE(proxied("http://gateway.invalid/"));
  for (const char* url :
       {"http://127.9.0.1:1/", "http://127.0.0.1:1/", "http://localhost:1/", "http://[::1]:1/"})
    EXPECT_FALSE(proxied(url)) << url;
}

TEST_F(HttpTest, TheBodyArrivesAsItIs) {
  Start("text \"answer\"");
  const HttpAnswer answer = ExchangeHttp(Message());
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "answer");
  EXPECT_FALSE(answer.too_long);
  const std::vector<standin::Exchange> exchanges = gateway_->exchanges();
  ASSERT_EQ(exchanges.size(), 1U);
  EXPECT_EQ(exchanges[0].request, "<a/>");
  EXPECT_EQ(exchanges[0].path, "/submission");
  EXPECT_EQ(exchanges[0].content_type, "text/xml");
}

TEST_F(HttpTest, AnErrorStatusIsAnAnswer) {
  Start("status 500 body=\"down\"");
  const HttpAnswer answer = ExchangeHttp(Message());
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(answer.body, "down");
}

TEST_F(HttpTest, ARedirectIsNotFollowed) {
  Start("status 302 location=\"http://127.0.0.1:1/\"");
  EXPECT_EQ(ExchangeHttp(Message()).status, 302);
  EXPECT_EQ(gateway_->exchanges().size(), 1U);
}

TEST_F(HttpTest, CredentialsAreNeverSentUnasked) {
  Start("text \"ok\"", true);
  ExchangeHttp(Message());
  EXPECT_EQ(gateway_->exchanges()[0].authorization, "");
}

TEST_F(HttpTest, AChallengeOverTlsIsAnswered) {
  Start("unauthorized", true);
  const HttpAnswer answer = ExchangeHttp(Message());
  EXPECT_EQ(answer.status, 200);
  EXPECT_THAT(answer.body, HasSubstr("GovTalkMessage"));
  ASSERT_EQ(gateway_->exchanges().size(), 2U);
  EXPECT_THAT(gateway_->exchanges()[1].authorization, testing::StartsWith("Basic "));
}

TEST_F(HttpTest, AChallengeInTheClearIsNotAnswered) {
  Start("unauthorized\ntext \"ok\"");
  EXPECT_EQ(ExchangeHttp(Message()).status, 401);
  EXPECT_EQ(gateway_->exchanges().size(), 1U);
}

TEST_F(HttpTest, APackedAnswerIsUnpackedAndBoundedByItsUnpackedSize) {
  Start("gzip\ngzip");
  EXPECT_THAT(ExchangeHttp(Message()).body, HasSubstr("GovTalkMessage"));
  HttpMessage bounded = Message();
  bounded.max_answer = 100;
  const HttpAnswer answer = ExchangeHttp(bounded);
  EXPECT_TRUE(answer.too_long);
  EXPECT_EQ(answer.body, "");
}

TEST_F(HttpTest, AnAnswerOfTheBoundPasses) {
  Start("text \"12345\" x2");
  HttpMessage message = Message();
  message.max_answer = 5;
  EXPECT_EQ(ExchangeHttp(message).body, "12345");
  message.max_answer = 4;
  EXPECT_TRUE(ExchangeHttp(message).too_long);
}

TEST_F(HttpTest, FailuresHaveTheirNumbersAndNameTheHost) {
  Start("drop before\ndrop header\ndrop body\nstall before");
  for (int drop = 0; drop < 3; ++drop) {
    const auto [number, text] = ErrorOf(Message());
    EXPECT_EQ(number, kHttpNoConnection);
    EXPECT_THAT(text, HasSubstr("127.0.0.1"));
    EXPECT_THAT(text, Not(HasSubstr(kPassword)));
  }
  HttpMessage impatient = Message();
  impatient.stall_timeout = 200;
  EXPECT_EQ(ErrorOf(impatient).first, kHttpTimedOut);
}

TEST_F(HttpTest, ABadAddressSaysSo) {
  Start("");
  HttpMessage message = Message();
  for (const char* url :
       {"", "nonsense://x", "file:///etc/passwd", "http://", "http://user:secret@127.0.0.1/"}) {
    message.url = url;
    const auto [number, text] = ErrorOf(message);
    EXPECT_EQ(number, kHttpBadAddress) << url << ": " << text;
    EXPECT_THAT(text, Not(HasSubstr("secret")));
  }
}

TEST_F(HttpTest, ACertificateThatNobodyVouchesForIsRefused) {
  Start("text \"ok\"", true);
  const TemporaryFolder other;
  MakeCertificates(other.Path(), {});
  const ScopedEnvironment trust("SSL_CERT_FILE", other.At("authority.pem"));
  EXPECT_EQ(ErrorOf(Message()).first, kHttpRefusedCertificate);
}

TEST_F(HttpTest, AConnectionThatEndsInTheHandshakeIsNoRefusal) {
  Start("refuse", true);
  const auto [number, text] = ErrorOf(Message());
  EXPECT_EQ(number, kHttpNoConnection) << text;
}

TEST_F(HttpTest, TheRequestGivesItsAnswerAsADocument) {
  Start("other-document\ntext \"no xml\"");
  const WithRecordingHost host;
  HttpRequest request;
  EXPECT_FALSE(request.ResponseXML());
  request.Open("POST", gateway_->url());
  request.SetRequestHeader("Content-type", "text/xml");
  request.Send("<a/>");
  EXPECT_EQ(request.ResponseXML().DocumentElement().NodeName(), "html");
  request.Open("POST", gateway_->url());
  request.Send("<a/>");
  ASSERT_TRUE(request.ResponseXML());
  EXPECT_FALSE(request.ResponseXML().DocumentElement());
}

TEST_F(HttpTest, AHostOfTheApplicationsOwnExchangesInstead) {
  const WithRecordingHost host;
  host->exchange = [](const HttpMessage& message) { return HttpAnswer{.status = 200, .body = message.body}; };
  HttpRequest request;
  request.Open("POST", "anywhere");
  request.Send("<mirrored/>");
  EXPECT_EQ(request.ResponseXML().Xml(), "<mirrored></mirrored>");
}

TEST_F(HttpTest, ManyExchangesLeaveNoDescriptorOpen) {
  Start("text \"ok\" x200");
  const auto open = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  ExchangeHttp(Message());
  const auto before = open();
  for (int exchange = 1; exchange < 200; ++exchange) ExchangeHttp(Message());
  EXPECT_LE(open(), before + 8);  // a connection may still be closing on the other side
}

}  // namespace
}  // namespace zelnor::test
