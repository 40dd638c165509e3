// What every way of fetching shares (curl on the desktop, fetch in the browser): result names,
// dropping a request, and the end of completion (decoder, result, trace line).
#include <nlohmann/json.hpp>

#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/WebRequest.h"

namespace cb {

const char* WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "in-progress";
    case WebResult::Success: return "success";
    case WebResult::ConnectionError: return "connection-error";
    case WebResult::ProtocolError: return "protocol-error";
    case WebResult::DataProcessingError: return "data-processing-error";
  }
  return "unknown";
}

WebRequest::~WebRequest() {
  if (owner_) owner_->Detach(this);
}

void WebRequests::Finish(WebRequest* request, WebResult result, std::string error) {
  if (result == WebResult::Success && request->decoder_) {
    std::string decodeError;
    bool decoded = false;
    try {
      decoded = request->decoder_(*request, decodeError);
    } catch (const std::exception& e) {
      decodeError = e.what();
    } catch (...) {
    }
    if (!decoded) {
      result = WebResult::DataProcessingError;
      error = decodeError.empty() ? "the answer could not be decoded" : decodeError;
    }
  }
  request->error_ = std::move(error);
  request->result_ = result;
  trace_.Write({{"event", "request"}, {"url", request->url_}, {"result", WebResultName(result)}});
}

}  // namespace cb
