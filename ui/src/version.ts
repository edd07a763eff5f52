// The program's version, from the one file the host's build reads it from too.
import identity from "../../config/app.json";

export const appVersion: string = identity.version;
