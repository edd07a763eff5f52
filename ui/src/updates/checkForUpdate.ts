// One update check: the desktop asks the host (which reads the feed's address from the
// settings file and adds what it knows of this computer); the browser fetches the feed itself.
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";
import { currentPlatform } from "../shell/platform";
import { parseUpdateFeed, updateFeedUrl, type UpdateInfo } from "./updateFeed";

export async function checkForUpdate(): Promise<UpdateInfo> {
  if (isDesktop()) {
    const result = await host.check_update();
    return parseUpdateFeed(
      result.body,
      result.url,
      {
        package: result.package,
        osVersion: result.os_version ?? undefined,
        osName: result.os_name ?? undefined,
        arch: result.arch,
      },
      result.config_path ?? undefined,
      currentPlatform,
    );
  }
  const answer = await fetch(updateFeedUrl, { cache: "no-store" });
  if (!answer.ok) throw new Error(`Could not download ${updateFeedUrl}: HTTP ${answer.status}`);
  return parseUpdateFeed(await answer.text(), updateFeedUrl, {}, undefined, currentPlatform);
}
