// The host commands of the automation server's settings.
import { invokeHost } from "../hostCalls";

export interface McpStatus {
  enabled: boolean;
  running: boolean;
  port: number;
  url: string;
  token: string;
  error: string | null;
}

export const mcpStatus = () => invokeHost<McpStatus>("mcp_status");
export const mcpSetEnabled = (enabled: boolean) => invokeHost<McpStatus>("mcp_set_enabled", { enabled });
export const mcpRegenerateToken = () => invokeHost<McpStatus>("mcp_regenerate_token");
export const mcpSetPort = (port: number) => invokeHost<McpStatus>("mcp_set_port", { port });
