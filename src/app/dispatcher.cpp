/*
 * Looks up a request's command by name, decodes its arguments and answers it, either before
 * returning or inside a task that owns the request.
 */
#include "app/dispatcher.h"

#include "app/command_table.h"
#include "framework/arguments.h"
#include "program/task_pool.h"

namespace varqel::app {

namespace {

void run_command(const CommandDeclaration& command, framework::InvokeRequest& request) {
  framework::DecodedArguments decoded = framework::decode_arguments(command.name, command.arguments(), request.body);
  // A decoding error is itself the answer, so the command's body runs only with decoded arguments.
  if (!decoded.ok()) return request.reply(framework::InvokeAnswer::error(std::move(decoded.error)));
  request.reply(command.body.call(std::move(decoded.values)));
}

}  // namespace

bool dispatch_command(framework::InvokeRequest&& request) {
  const CommandDeclaration* command = find_command(request.command);
  if (command == nullptr) return false;
  if (command->body.runs == Runs::Async) {
    // The task keeps a pointer, so the declaration must outlive it; the request moves in because
    // the caller's may be gone by then.
    program::run_as_task([command, request = std::move(request)]() mutable { run_command(*command, request); });
  } else {
    run_command(*command, request);
  }
  // True means the request was taken over, not that the command succeeded: errors travel through
  // the reply.
  return true;
}

}  // namespace varqel::app
