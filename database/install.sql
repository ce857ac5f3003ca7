-- Placeholder until the schema lands.
CREATE SCHEMA IF NOT EXISTS karvo;
